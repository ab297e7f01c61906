 Clay loam under winter wheat (subbasin 2, HRU 1)
 Soil name: CLAYLOAM-WHEAT  
 Hydrologic soil group: C
 Max. rooting depth (mm):        1500.00
 Porosity fraction that excludes anions (frac.):   0.500
 Crack volume potential:         0.300
 Layer properties, top layer first
 Bottom depth        [mm]:       200.00      500.00     1000.00     1500.00
 Moist bulk dens.  [Mg/m3]:        1.33        1.43        1.50        1.55
 Avail. water cap. [mm/mm]:        0.15        0.14        0.13        0.13
 Sat. conductivity [mm/h]:         4.50        2.80        1.80        2.50
 Organic carbon       [%]:         1.60        0.80        0.40        0.20
 Clay                 [%]:        32.00       37.00       40.00       34.00
 Silt                 [%]:        35.00       34.00       33.00       36.00
 Sand                 [%]:        33.00       29.00       27.00       30.00
 Rock fragments   [vol.%]:         0.00        1.00        2.00        3.00
 Moist soil albedo       :         0.12
 USLE erodibility K      :        0.030
 Electr. conduct.  [dS/m]:         0.60        0.70        0.80        1.00
 Calcium carbonate    [%]:         0.00        0.50        2.00        5.00
 Soil pH                 :         6.80        7.20        7.60        7.90
