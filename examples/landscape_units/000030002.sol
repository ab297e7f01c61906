 Sandy loam under deciduous forest (subbasin 3, HRU 2)
 Soil name: SANDYLOAM-FOREST
 Hydrologic soil group: A
 Max. rooting depth (mm):        1200.00
 Porosity fraction that excludes anions (frac.):   0.500
 Crack volume potential:         0.050
 Layer properties, top layer first
 Bottom depth        [mm]:       100.00      500.00     1200.00
 Moist bulk dens.  [Mg/m3]:        1.15        1.45        1.58
 Avail. water cap. [mm/mm]:        0.14        0.11        0.09
 Sat. conductivity [mm/h]:        60.00       45.00       30.00
 Organic carbon       [%]:         3.50        0.80        0.25
 Clay                 [%]:        10.00       12.00       11.00
 Silt                 [%]:        28.00       25.00       22.00
 Sand                 [%]:        62.00       63.00       67.00
 Rock fragments   [vol.%]:         5.00       10.00       18.00
 Moist soil albedo       :         0.10
 USLE erodibility K      :        0.022
 Electr. conduct.  [dS/m]:         0.20        0.20        0.20
