#!/usr/bin/env python3
"""Writes the measured sub-daily precipitation of a sub-daily example.

    python3 examples/tools/subdaily_gages.py examples/small_watershed/pcp1.pcp \
        examples/small_watershed_subdaily/pcp1.pcp 60

Spreads each day of a daily precipitation file over the time steps of the
day (the step length in minutes is the third argument): a wet day's rain
falls in one storm that starts at a seeded random hour, lasts longer the
more it rains (about 2 h for 5 mm, 10 h for 40 mm, within the day), and
rises to a peak a third of the way in and tails off (a triangular
hyetograph), the same storm timing at every gage of the day.  Every step
is one record "(i4,i3,i2,1x,i2,...f6.2)" with its hour and minute; a day
dry at every gage is one record without time mark.  Missing daily values
(-99.0) become dry steps.  The step amounts of a gage add up to its daily
amount to within the 0.01 mm of the records.
"""
import random
import sys


def read_daily(path):
    with open(path) as f:
        lines = f.read().splitlines()
    header, days = lines[:4], []
    for line in lines[4:]:
        if not line.strip():
            continue
        year, day = int(line[0:4]), int(line[4:7])
        values = []
        col = 7
        while col + 5 <= len(line):
            v = float(line[col:col + 5])
            values.append(0.0 if v < -97 else v)
            col += 5
        days.append((year, day, values))
    return header, days


def storm_shares(nstep, depth, rng):
    """Fraction of a storm's rain in each step of the day."""
    step_h = 24.0 / nstep
    hours = min(23.0, max(step_h, 1.0 + 0.23 * depth))
    start = rng.uniform(0, 24.0 - hours)
    peak = start + hours / 3
    end = start + hours
    # Triangular intensity integrated over each step, by fine sub-steps.
    shares = []
    for k in range(nstep):
        a, total = k * step_h, 0.0
        for s in range(20):
            t = a + (s + 0.5) * step_h / 20
            if start <= t <= peak:
                total += (t - start) / (peak - start)
            elif peak < t <= end:
                total += (end - t) / (end - peak)
        shares.append(total)
    norm = sum(shares)
    return [x / norm for x in shares]


def step_amounts(amount, shares):
    """Step amounts rounded to 0.01 mm that add up to the rounded day."""
    cents = round(amount * 100)
    raw = [s * cents for s in shares]
    parts = [int(x) for x in raw]
    rest = cents - sum(parts)
    order = sorted(range(len(raw)), key=lambda i: raw[i] - parts[i], reverse=True)
    for i in order[:rest]:
        parts[i] += 1
    return [p / 100 for p in parts]


def main():
    src, dst, idt = sys.argv[1], sys.argv[2], int(sys.argv[3])
    nstep = 1440 // idt
    rng = random.Random(20010101)
    header, days = read_daily(src)
    out = [header[0] + ", spread over %d-minute steps" % idt] + header[1:]
    for n, (year, day, values) in enumerate(days):
        if n > 0 and max(values) <= 0:
            out.append("%4d%3d%5s" % (year, day, "") + "".join("%5.1f" % 0 for _ in values))
            continue
        shares = storm_shares(nstep, max(values), rng)
        steps = [step_amounts(v, shares) for v in values]
        for k in range(nstep):
            minutes = k * idt
            out.append("%4d%3d%2d:%02d" % (year, day, minutes // 60, minutes % 60) +
                       "".join("%6.2f" % s[k] for s in steps))
    with open(dst, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
