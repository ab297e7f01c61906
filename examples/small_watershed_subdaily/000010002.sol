 Loam under grazed pasture (subbasin 1, HRU 2)
 Soil name: LOAM-PASTURE    
 Hydrologic soil group: B
 Max. rooting depth (mm):        1400.00
 Porosity fraction that excludes anions (frac.):   0.500
 Crack volume potential:         0.100
 Layer properties, top layer first
 Bottom depth        [mm]:       200.00      500.00     1000.00     1400.00
 Moist bulk dens.  [Mg/m3]:        1.30        1.42        1.52        1.60
 Avail. water cap. [mm/mm]:        0.16        0.15        0.14        0.12
 Sat. conductivity [mm/h]:        18.00       12.00        5.00        9.00
 Organic carbon       [%]:         2.60        1.10        0.45        0.20
 Clay                 [%]:        20.00       23.00       31.00       19.00
 Silt                 [%]:        40.00       39.00       37.00       38.00
 Sand                 [%]:        40.00       38.00       32.00       43.00
 Rock fragments   [vol.%]:         2.00        3.00        5.00        8.00
 Moist soil albedo       :         0.13
 USLE erodibility K      :        0.032
 Electr. conduct.  [dS/m]:         0.30        0.30        0.20        0.20
 Calcium carbonate    [%]:         0.00        0.00        0.00        0.00
 Soil pH                 :         6.00        6.10        6.30        6.50
