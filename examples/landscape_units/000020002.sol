 Silty clay loam under grazed pasture (subbasin 2, HRU 2)
 Soil name: SICLLOAM-PASTURE
 Hydrologic soil group: C
 Max. rooting depth (mm):        1300.00
 Porosity fraction that excludes anions (frac.):   0.500
 Crack volume potential:         0.350
 Layer properties, top layer first
 Bottom depth        [mm]:       250.00      700.00     1300.00
 Moist bulk dens.  [Mg/m3]:        1.25        1.38        1.48
 Avail. water cap. [mm/mm]:        0.19        0.17        0.15
 Sat. conductivity [mm/h]:         6.00        3.50        2.00
 Organic carbon       [%]:         2.80        0.90        0.30
 Clay                 [%]:        30.00       36.00       38.00
 Silt                 [%]:        58.00       54.00       50.00
 Sand                 [%]:        12.00       10.00       12.00
 Rock fragments   [vol.%]:         0.00        0.00        2.00
 Moist soil albedo       :         0.11
 USLE erodibility K      :        0.038
 Electr. conduct.  [dS/m]:         0.40        0.50        0.60
 Calcium carbonate    [%]:         0.00        0.00        1.00
 Soil pH                 :         6.50        6.80        7.30
