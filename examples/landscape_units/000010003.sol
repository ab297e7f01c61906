 Silt loam under deciduous forest (subbasin 1, HRU 3)
 Soil name: SILTLOAM-FOREST 
 Hydrologic soil group: B
 Max. rooting depth (mm):        1300.00
 Porosity fraction that excludes anions (frac.):   0.500
 Crack volume potential:         0.050
 Layer properties, top layer first
 Bottom depth        [mm]:        80.00      400.00      900.00     1300.00
 Moist bulk dens.  [Mg/m3]:        1.05        1.32        1.45        1.55
 Avail. water cap. [mm/mm]:        0.22        0.20        0.18        0.14
 Sat. conductivity [mm/h]:        35.00       15.00        6.00       10.00
 Organic carbon       [%]:         4.50        1.20        0.40        0.20
 Clay                 [%]:        14.00       18.00       29.00       20.00
 Silt                 [%]:        62.00       64.00       58.00       45.00
 Sand                 [%]:        24.00       18.00       13.00       35.00
 Rock fragments   [vol.%]:         2.00        5.00        8.00       20.00
 Moist soil albedo       :         0.10
 USLE erodibility K      :        0.030
