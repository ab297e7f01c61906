#!/usr/bin/env python3
"""Writes the measured weather of the small example watershed.

    python3 examples/tools/weather_gages.py examples/small_watershed

Writes pcp1.pcp (daily precipitation) and tmp1.tmp (daily maximum and
minimum temperature) for 2001-2003 at three gages, one per subbasin.  The
weather is synthetic, drawn from a plausible humid-continental climate at
about 42 N (hot summers, cold winters, some 110 wet days and 850 mm a
year):

- precipitation: one first-order Markov wet/dry chain for the watershed (a
  storm covers all three gages of a few tens of km2), with monthly
  wet-after-dry and wet-after-wet probabilities; amounts drawn from a gamma
  distribution (shape 0.75) whose mean rises from about 4 mm a wet day in
  winter to 10 mm in summer; each gage scales the day's amount by its own
  lognormal factor and now and then misses a light shower;
- temperature: a seasonal cosine of the mean maximum and minimum with a
  first-order autoregressive anomaly (lag-one correlation 0.65, larger in
  winter), cooler maxima on wet days, and a lapse rate of 6.5 C per km
  between the gages;
- a few values coded missing (-99.0), as the measured files code them.

The random generator is seeded, so the files are reproduced exactly.
"""
import math
import os
import random
import sys

YEARS = (2001, 2002, 2003)
# Gages: latitude, longitude, elevation (m).  Gage k stands in subbasin k,
# a little below the subbasin's mean elevation: the upland headwater (1),
# the western tributary (2) and the valley at the outlet (3).
GAGES = [(42.05, -84.47, 302), (42.02, -84.55, 266), (41.98, -84.43, 238)]

# Monthly probability of a wet day after a dry day and after a wet day,
# and mean amount of a wet day (mm).
P_WD = [0.22, 0.21, 0.24, 0.27, 0.28, 0.27, 0.24, 0.23, 0.23, 0.23, 0.25, 0.24]
P_WW = [0.45, 0.44, 0.47, 0.50, 0.52, 0.50, 0.46, 0.45, 0.47, 0.47, 0.48, 0.46]
MEAN_WET = [4.5, 4.3, 5.6, 7.4, 8.7, 10.2, 9.4, 9.1, 8.8, 7.3, 6.4, 5.0]
SHAPE = 0.75


def month_of(day, leap):
    ends = [31, 60 if leap else 59, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366]
    if not leap:
        ends = [ends[0]] + [e - 1 for e in ends[1:]]
    for m, e in enumerate(ends):
        if day <= e:
            return m
    return 11


def main(out_dir):
    rnd = random.Random(20010101)
    days = []
    for y in YEARS:
        leap = y % 4 == 0 and (y % 100 != 0 or y % 400 == 0)
        for d in range(1, (366 if leap else 365) + 1):
            days.append((y, d, month_of(d, leap)))

    wet = False
    anom_max = anom_min = 0.0
    pcp_lines, tmp_lines = [], []
    for y, d, mon in days:
        # Precipitation of the watershed's day, then of each gage.
        wet = rnd.random() < (P_WW[mon] if wet else P_WD[mon])
        amount = rnd.gammavariate(SHAPE, MEAN_WET[mon] / SHAPE) if wet else 0.0
        gage_pcp = []
        for _ in GAGES:
            if not wet or (amount < 2.0 and rnd.random() < 0.3):
                gage_pcp.append(0.0)
            else:
                gage_pcp.append(min(250.0, 0.3 + amount * math.exp(rnd.gauss(0.0, 0.25))))

        # Temperature: seasonal means (coldest about 20 January) and a
        # persistent anomaly, larger in winter.
        phase = math.cos(2.0 * math.pi * (d - 201) / 365.25)
        tmax_mean = 13.5 + 14.5 * phase
        tmin_mean = 3.8 + 13.0 * phase
        sd = 3.2 - 1.0 * phase
        anom_max = 0.65 * anom_max + math.sqrt(1 - 0.65**2) * rnd.gauss(0.0, sd)
        anom_min = 0.65 * anom_min + math.sqrt(1 - 0.65**2) * rnd.gauss(0.0, 0.85 * sd)
        gage_tmp = []
        for _, _, elev in GAGES:
            lapse = -6.5 * (elev - GAGES[0][2]) / 1000.0
            tx = tmax_mean + anom_max + lapse + rnd.gauss(0.0, 0.4) - (2.0 if wet else 0.0)
            tn = tmin_mean + anom_min + lapse + rnd.gauss(0.0, 0.4) + (1.0 if wet else 0.0)
            if tn > tx - 1.0:
                tn = tx - 1.0
            tx, tn = round(tx, 1), round(tn, 1)
            if tx + tn == 0.0:  # the files code such a pair as missing
                tn = round(tn - 0.1, 1)
            gage_tmp.append((tx, tn))

        pcp_lines.append((y, d, gage_pcp))
        tmp_lines.append((y, d, gage_tmp))

    # A few gaps, as a real record has them.
    for idx, g in [(37, 0), (402, 1), (403, 1), (811, 2), (990, 0)]:
        pcp_lines[idx][2][g] = -99.0
    for idx, g in [(150, 2), (151, 2), (700, 0), (1001, 1)]:
        tmp_lines[idx][2][g] = (-99.0, -99.0)

    lat = "".join("%8.2f" % g[0] for g in GAGES)
    lon = "".join("%8.2f" % g[1] for g in GAGES)
    with open(os.path.join(out_dir, "pcp1.pcp"), "w") as f:
        f.write("Precipitation (mm), gages 1-3 of the small watershed, 2001-2003\n")
        f.write("Lati   %s\n" % lat)
        f.write("Long   %s\n" % lon)
        f.write("Elev   %s\n" % "".join("%5d" % g[2] for g in GAGES))
        for y, d, v in pcp_lines:
            f.write("%4d%3d%s\n" % (y, d, "".join("%5.1f" % x for x in v)))

    lat = "".join("%10.2f" % g[0] for g in GAGES)
    lon = "".join("%10.2f" % g[1] for g in GAGES)
    with open(os.path.join(out_dir, "tmp1.tmp"), "w") as f:
        f.write("Maximum and minimum temperature (C), gages 1-3 of the small watershed, 2001-2003\n")
        f.write("Lati   %s\n" % lat)
        f.write("Long   %s\n" % lon)
        f.write("Elev   %s\n" % "".join("%10d" % g[2] for g in GAGES))
        for y, d, v in tmp_lines:
            f.write("%4d%3d%s\n" % (y, d, "".join("%5.1f%5.1f" % pair for pair in v)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
