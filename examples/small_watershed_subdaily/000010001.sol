 Silt loam under maize and soybean, tile drained (subbasin 1, HRU 1)
 Soil name: SILTLOAM-CROP   
 Hydrologic soil group: C
 Max. rooting depth (mm):        1500.00
 Porosity fraction that excludes anions (frac.):   0.500
 Crack volume potential:         0.100
 Layer properties, top layer first
 Bottom depth        [mm]:       230.00      600.00     1100.00     1500.00
 Moist bulk dens.  [Mg/m3]:        1.35        1.42        1.48        1.55
 Avail. water cap. [mm/mm]:        0.21        0.19        0.17        0.15
 Sat. conductivity [mm/h]:        16.00        7.50        5.50        8.00
 Organic carbon       [%]:         1.90        0.70        0.35        0.15
 Clay                 [%]:        17.00       27.00       24.00       18.00
 Silt                 [%]:        65.00       60.00       58.00       50.00
 Sand                 [%]:        18.00       13.00       18.00       32.00
 Rock fragments   [vol.%]:         0.00        0.00        2.00        5.00
 Moist soil albedo       :         0.14
 USLE erodibility K      :        0.045
 Electr. conduct.  [dS/m]:         0.40        0.30        0.30        0.30
 Calcium carbonate    [%]:         0.00        0.00        0.00        2.00
 Soil pH                 :         6.30        6.50        6.90        7.60
