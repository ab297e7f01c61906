#!/usr/bin/env python3
"""Scale an example project to N subbasins x M HRUs per subbasin x Y years.

The generated project is a copy of the example (by default
examples/small_watershed) in which

* the subbasins are clones of the example's subbasins, taken in turn, each
  with its own weather-generator, pond and water-use file;
* every subbasin holds M HRUs whose HRU, management, soil, soil-chemistry,
  groundwater and optional practice, septic and drainage files are copies of
  the example's HRUs, taken in turn across the whole watershed, and whose
  area fractions are 1/M;
* the reaches form a binary tree (reach k receives reaches 2k and 2k+1) or a
  chain (reach k receives reach k+1); reach 1 is the outlet, where the
  example's point source joins, the reservoir sits and the save command
  writes the outlet's flow.  Headwater reaches are copies of the example's
  first reach, the others of its last reach;
* the run covers Y years from the example's first year.  Measured weather is
  extended by repeating the gage files' years in turn (a leap year repeats
  the source year's last day); --weather generated switches precipitation
  and temperature to the weather generator instead.  The reservoir's monthly
  outflow and the point source's monthly loads are extended the same way;
* the land-use update schedule is emptied (the example's update names the
  example's own HRU numbers).

Standard library only.  Run with --help for the options.
"""

import argparse
import calendar
import os
import re
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_EXAMPLE = os.path.join(HERE, os.pardir, "examples", "small_watershed")

NAME = 13  # width of a file name field


def fail(message):
    sys.exit("make_project.py: " + message)


def read_lines(path):
    with open(path, encoding="latin-1") as f:
        return f.read().splitlines()


def write_lines(path, lines):
    with open(path, "w", encoding="latin-1", newline="\n") as f:
        for line in lines:
            f.write(line + "\n")


def name_field(line, k):
    """The k-th 13-column file name of a line (k from 0), stripped."""
    return line[NAME * k:NAME * (k + 1)].strip()


def first_int(line, path, number):
    try:
        return int(line.split()[0])
    except (IndexError, ValueError):
        fail("%s, line %d: expected an integer, found %r" % (path, number, line))


def set_value(line, value):
    """A value line with its value (right-aligned in 13 columns) replaced."""
    bar = line.find("|")
    tail = line[bar - 4:] if bar >= 4 else ""
    return "%13s" % value + tail


def object_name(sub, hru, ext):
    return "%05d%04d%s" % (sub, hru, ext)


def extension(name):
    dot = name.rfind(".")
    return name[dot:] if dot >= 0 else ""


# ---------------------------------------------------------------- example


class Example:
    """What the generator takes from the example project."""

    def __init__(self, folder):
        self.folder = folder
        self.cio = read_lines(self.path("file.cio"))
        if len(self.cio) < 71:
            fail("%s: the master control file has %d lines, at least 71 expected"
                 % (self.path("file.cio"), len(self.cio)))
        self.fig_name = name_field(self.cio[6], 0).lower()
        self.subbasins = []   # subbasin file names in command order
        self.reaches = []     # (reach file, water-quality file) in command order
        self.reservoir = None
        self.recmon = None
        self.save = None
        self.read_fig()
        if not self.subbasins or not self.reaches or self.reservoir is None:
            fail("%s: the example needs at least one subbasin, one reach and one reservoir"
                 % self.path(self.fig_name))
        self.hrus = []        # HRU lines of all subbasins, in order
        self.per_subbasin = set()
        self.subs = [self.read_sub(name) for name in self.subbasins]

    def path(self, name):
        return os.path.join(self.folder, name)

    def read_fig(self):
        lines = read_lines(self.path(self.fig_name))
        k = 0
        while k < len(lines):
            line = lines[k]
            k += 1
            if line.startswith("*"):
                continue
            try:
                code = int(line[10:16] or "0")
            except ValueError:
                fail("%s, line %d: command code %r" % (self.path(self.fig_name), k, line[10:16]))
            if code == 0:
                break
            if code in (1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 13, 14, 17):
                cont = lines[k][10:] if k < len(lines) else ""
                k += 1
                first, second = name_field(cont, 0).lower(), name_field(cont, 1).lower()
                if code == 1:
                    self.subbasins.append(first)
                elif code == 2:
                    self.reaches.append((first, second))
                elif code == 3 and self.reservoir is None:
                    self.reservoir = (first, second)
                elif code == 7 and self.recmon is None:
                    self.recmon = first
                elif code == 9 and self.save is None:
                    self.save = first

    def read_sub(self, name):
        path = self.path(name)
        lines = read_lines(path)
        if len(lines) < 61:
            fail("%s: a subbasin file has at least 61 lines, found %d" % (path, len(lines)))
        count = first_int(lines[52], path, 53)
        hru_lines = lines[61:61 + count]
        if len(hru_lines) < count:
            fail("%s: %d HRUs announced, %d HRU lines found" % (path, count, len(hru_lines)))
        self.per_subbasin.add(name)
        for number in (12, 31, 33):
            self.per_subbasin.add(name_field(lines[number - 1], 0).lower())
        for line in hru_lines:
            names = [name_field(line, f).lower() for f in range(8)]
            self.hrus.append((names, line[104:110]))
            self.per_subbasin.update(n for n in names if n)
        return lines

    def reservoir_monthly_outflow(self):
        """The measured monthly outflow file of the reservoir, if it uses one."""
        lines = read_lines(self.path(self.reservoir[0]))
        if len(lines) >= 24 and first_int(lines[13], self.reservoir[0], 14) == 1:
            return name_field(lines[23], 0).lower() or None
        return None

    def land_use_files(self):
        path = self.path("lup.dat")
        if not os.path.exists(path):
            return []
        return [line[21:].split()[0].lower() for line in read_lines(path) if len(line) > 21 and line[21:].split()]


# ---------------------------------------------------------------- routing


def children(k, n, layout):
    if layout == "chain":
        return [k + 1] if k < n else []
    return [c for c in (2 * k, 2 * k + 1) if c <= n]


def command(name, code, ihout, inum1=0, inum2=0, inum3=0, rnum1=None, inum4=None):
    line = "%-10s%6d%6d%6d%6d%6d" % (name, code, ihout, inum1, inum2, inum3)
    if rnum1 is not None:
        line += "%6.3f" % rnum1
    if inum4 is not None:
        line += "%9d" % inum4
    return line


def continuation(*names):
    return " " * 10 + "".join("%-13s" % n for n in names).rstrip()


def routing_configuration(ex, n, layout, reach_files, res_files):
    """The routing commands of the scaled watershed, upstream first.

    Hydrograph numbers: subbasin k -> k, reach k -> n + k, then the point
    source, the additions and the reservoir."""
    fig = []
    for k in range(1, n + 1):
        fig.append(command("subbasin", 1, k, k, 0, 0, 0.0, k))
        fig.append(continuation(object_name(k, 0, ".sub")))
    next_hyd = 2 * n + 1
    point_source = None
    if ex.recmon:
        point_source = next_hyd
        next_hyd += 1
    for k in range(n, 0, -1):
        inflows = [k] + [n + c for c in children(k, n, layout)]
        if k == 1 and point_source is not None:
            fig.append(command("recmon", 7, point_source, 1, 0, 0, 0.0))
            fig.append(continuation(ex.recmon))
            inflows.append(point_source)
        total = inflows[0]
        for h in inflows[1:]:
            fig.append(command("add", 5, next_hyd, h, total, 0))
            total = next_hyd
            next_hyd += 1
        fig.append(command("route", 2, n + k, k, total, 0, 0.0))
        fig.append(continuation(*reach_files[k]))
    reservoir_out = next_hyd
    fig.append(command("routres", 3, reservoir_out, 1, n + 1, 0))
    fig.append(continuation(*res_files))
    if ex.save:
        fig.append(command("save", 9, reservoir_out, 1, 0, 0))
        fig.append(continuation(ex.save))
    fig.append(command("finish", 0, 0, 0, 0, 0))
    return fig


# ---------------------------------------------------------------- years


def extend_daily(path, years, first_year, heading=4):
    """Daily gage records for the run's years, repeating the file's years."""
    lines = read_lines(path)
    head, records = lines[:heading], [l for l in lines[heading:] if l.strip()]
    by_year = {}
    order = []
    for line in records:
        try:
            year = int(line[0:4])
        except ValueError:
            fail("%s: a daily record starts with year and day (YYYYDDD): %r" % (path, line[:7]))
        if year not in by_year:
            by_year[year] = []
            order.append(year)
        by_year[year].append(line[7:])
    out = list(head)
    for y in range(years):
        year = first_year + y
        days = by_year[order[y % len(order)]]
        want = 366 if calendar.isleap(year) else 365
        days = (days + days[-1:] * want)[:want]
        out.extend("%4d%3d%s" % (year, d + 1, rest) for d, rest in enumerate(days))
    write_lines(path, out)


def extend_trailing_year(path, years, first_year, heading=1):
    """Yearly lines that end with their year (monthly reservoir outflow)."""
    lines = read_lines(path)
    head, records = lines[:heading], [l for l in lines[heading:] if l.strip()]
    if not records:
        return
    out = list(head)
    for y in range(years):
        line = records[y % len(records)]
        out.append(re.sub(r"\d{4}\s*$", "%4d" % (first_year + y), line))
    write_lines(path, out)


def extend_monthly(path, years, first_year, heading=6):
    """Monthly records "month year values", repeating the file's years."""
    lines = read_lines(path)
    head, records = lines[:heading], [l for l in lines[heading:] if l.strip()]
    pattern = re.compile(r"^(\s*\d+\s+)(\d{4})(.*)$")
    by_year, order = {}, []
    for line in records:
        m = pattern.match(line)
        if not m:
            fail("%s: a monthly record starts with its month and year: %r" % (path, line))
        year = int(m.group(2))
        if year not in by_year:
            by_year[year] = []
            order.append(year)
        by_year[year].append((m.group(1), m.group(3)))
    # The records of the run start at its first year.
    if first_year in order:
        start = order.index(first_year)
        order = order[start:] + order[:start]
    out = list(head)
    for y in range(years):
        for month, rest in by_year[order[y % len(order)]]:
            out.append("%s%4d%s" % (month, first_year + y, rest))
    write_lines(path, out)


# ---------------------------------------------------------------- project


def make_project(ex, target, n, m, years, layout, weather, printing):
    os.makedirs(target, exist_ok=True)
    skipped = set(ex.per_subbasin) | {ex.fig_name, ex.reservoir[0], ex.reservoir[1]}
    for rte, swq in ex.reaches:
        skipped.update((rte, swq))
    skipped.update(ex.land_use_files())
    for name in sorted(os.listdir(ex.folder)):
        if name.lower() not in skipped and os.path.isfile(ex.path(name)):
            shutil.copyfile(ex.path(name), os.path.join(target, name))

    def copy(src, dst, edit=None):
        lines = read_lines(ex.path(src))
        if edit:
            lines = edit(lines)
        write_lines(os.path.join(target, dst), lines)

    # Subbasins and their HRUs.
    hru_counter = 0
    for k in range(1, n + 1):
        t = (k - 1) % len(ex.subs)
        sub = list(ex.subs[t][:61])
        sub[0] = "Subbasin %d of a scaled project: a copy of %s with %d HRUs" % (k, ex.subbasins[t], m)
        for number, ext in ((12, ".wgn"), (31, ".pnd"), (33, ".wus")):
            src = name_field(sub[number - 1], 0).lower()
            dst = object_name(k, 0, ext)
            copy(src, dst)
            sub[number - 1] = "%-13s" % dst + sub[number - 1][NAME:]
        sub[52] = set_value(sub[52], m)
        for j in range(1, m + 1):
            names, flag = ex.hrus[hru_counter % len(ex.hrus)]
            hru_counter += 1
            fields = []
            for src in names:
                if not src:
                    fields.append(" " * NAME)
                    continue
                dst = object_name(k, j, extension(src))
                if extension(src) == ".hru":
                    copy(src, dst, lambda l: l[:1] + [set_value(l[1], "%.6f" % (1.0 / m))] + l[2:])
                else:
                    copy(src, dst)
                fields.append("%-13s" % dst)
            sub.append("".join(fields) + "%6s" % flag.strip())
        write_lines(os.path.join(target, object_name(k, 0, ".sub")), sub)

    # Reaches: headwater reaches copy the example's first reach, the others its last.
    reach_files = {}
    for k in range(1, n + 1):
        rte, swq = ex.reaches[0] if not children(k, n, layout) else ex.reaches[-1]
        reach_files[k] = (object_name(k, 0, ".rte"), object_name(k, 0, ".swq"))
        copy(rte, reach_files[k][0])
        copy(swq, reach_files[k][1])

    # The reservoir at the outlet, in subbasin 1.
    res, lwq = ex.reservoir
    res_files = (object_name(1, 0, ".res"), object_name(1, 0, ".lwq") if lwq else "")
    copy(res, res_files[0], lambda l: l[:1] + [set_value(l[1], 1)] + l[2:])
    if lwq:
        copy(lwq, res_files[1])

    write_lines(os.path.join(target, ex.fig_name),
                routing_configuration(ex, n, layout, reach_files, res_files))

    # Atmospheric deposition: one line per subbasin, the example's in turn.
    atmo_name = name_field(ex.cio[72], 0) if len(ex.cio) > 72 else ""
    if atmo_name and os.path.exists(ex.path(atmo_name)):
        lines = read_lines(ex.path(atmo_name))
        rows = [l for l in lines[5:] if l.strip()]
        if rows:
            out = lines[:5] + ["sub%5d" % k + rows[(k - 1) % len(rows)][8:] for k in range(1, n + 1)]
            write_lines(os.path.join(target, atmo_name), out)

    # No land-use updates.
    write_lines(os.path.join(target, "lup.dat"), [])

    # Run period and options.
    cio = list(ex.cio)
    first_year = first_int(cio[8], "file.cio", 9)
    last_year = first_year + years - 1
    cio[3] = ("Scaled project: %d subbasins x %d HRUs x %d years, %s weather"
              % (n, m, years, weather))[:80]
    cio[7] = set_value(cio[7], years)
    cio[9] = set_value(cio[9], 1)
    cio[10] = set_value(cio[10], 366 if calendar.isleap(last_year) else 365)
    if weather == "generated":
        cio[13] = set_value(cio[13], 2)
        cio[20] = set_value(cio[20], 2)
    cio[58] = set_value(cio[58], {"monthly": 0, "daily": 1, "yearly": 2}[printing])
    write_lines(os.path.join(target, "file.cio"), cio)

    # Records that run by year: the measured weather, the reservoir's
    # monthly outflow and the point source's monthly loads.
    if weather == "measured":
        for row in (34, 38):
            for f in range(6):
                name = name_field(cio[row], f).lower()
                if name and os.path.exists(os.path.join(target, name)):
                    extend_daily(os.path.join(target, name), years, first_year)
    resmon = ex.reservoir_monthly_outflow()
    if resmon and os.path.exists(os.path.join(target, resmon)):
        extend_trailing_year(os.path.join(target, resmon), years + 2, first_year)
    if ex.recmon and os.path.exists(os.path.join(target, ex.recmon)):
        extend_monthly(os.path.join(target, ex.recmon), years + 2, first_year)


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("target", help="directory of the generated project (created; must be empty unless --force)")
    p.add_argument("-n", "--subbasins", type=int, default=20, help="number of subbasins (default 20)")
    p.add_argument("-m", "--hrus", type=int, default=10, help="HRUs per subbasin (default 10)")
    p.add_argument("-y", "--years", type=int, default=10, help="simulated years (default 10)")
    p.add_argument("--layout", choices=("tree", "chain"), default="tree", help="reach network (default tree)")
    p.add_argument("--weather", choices=("measured", "generated"), default="measured",
                   help="measured: repeat the gage files' years; generated: precipitation and temperature "
                        "from the weather generator (default measured)")
    p.add_argument("--print", dest="printing", choices=("monthly", "daily", "yearly"), default="monthly",
                   help="report interval (default monthly)")
    p.add_argument("--example", default=DEFAULT_EXAMPLE, help="example project to scale")
    p.add_argument("--force", action="store_true", help="empty the target directory first")
    a = p.parse_args(argv)

    if not 1 <= a.subbasins <= 99999:
        fail("--subbasins must lie in 1..99999, not %d" % a.subbasins)
    if not 1 <= a.hrus <= 9999:
        fail("--hrus must lie in 1..9999, not %d" % a.hrus)
    if a.years < 1:
        fail("--years must be at least 1, not %d" % a.years)
    if not os.path.isfile(os.path.join(a.example, "file.cio")):
        fail("%s holds no file.cio" % a.example)
    if os.path.isdir(a.target) and os.listdir(a.target):
        if not a.force:
            fail("%s is not empty (use --force to replace it)" % a.target)
        shutil.rmtree(a.target)

    make_project(Example(a.example), a.target, a.subbasins, a.hrus, a.years, a.layout, a.weather, a.printing)
    print("%s: %d subbasins x %d HRUs x %d years (%d HRUs, %s reaches, %s weather, %s printing)"
          % (a.target, a.subbasins, a.hrus, a.years, a.subbasins * a.hrus, a.layout, a.weather, a.printing))


if __name__ == "__main__":
    main(sys.argv[1:])
