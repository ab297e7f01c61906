#!/bin/sh
# Scales the example project to N subbasins of M HRUs each, simulated for
# Y years with generated weather and monthly printing:
#     bench/make_project.sh N M Y DIR
# Every subbasin is a copy of the example's first subbasin; the M HRUs take
# the example's eight HRUs in turn (their management, soil, chemistry,
# groundwater and practice files as they are), each with 1/M of its
# subbasin.  The subbasins' outflows are added up; nothing is routed.
set -eu

if [ $# -ne 4 ]; then
  echo "usage: $0 subbasins hrus-per-subbasin years directory" >&2
  exit 2
fi
n=$1 hrus=$2 years=$3 dir=$4
case "$n$hrus$years" in *[!0-9]*) echo "$0: counts must be whole numbers" >&2; exit 2 ;; esac
if [ "$n" -lt 1 ] || [ "$n" -gt 9999 ] || [ "$hrus" -lt 1 ] || [ "$hrus" -gt 9999 ] || [ "$years" -lt 1 ]; then
  echo "$0: 1 to 9999 subbasins and HRUs, at least one year" >&2
  exit 2
fi

example=$(cd "$(dirname "$0")/../examples/small_watershed" && pwd)
rm -rf "$dir"
mkdir -p "$dir"
cp -r "$example"/. "$dir"/
cd "$dir"

# The example's HRU lines, in subbasin order: HRU file and the rest of the line.
templates=$(for s in 000010000 000020000 000030000; do
  awk 'substr($0, 10, 4) == ".hru"' "$s.sub"
done)
count=$(printf '%s\n' "$templates" | wc -l)

# HRU files 00000hhhh.hru: a copy of template ((h - 1) mod 8) + 1 with the
# fraction of the subbasin on its second line.
fraction=$(awk -v m="$hrus" 'BEGIN { printf "%16.6f", 1 / m }')
h=1
while [ "$h" -le "$hrus" ]; do
  t=$(( (h - 1) % count + 1 ))
  line=$(printf '%s\n' "$templates" | sed -n "${t}p")
  source=$(printf '%s' "$line" | cut -c1-13)
  name=$(printf '00000%04d.hru' "$h")
  awk -v f="$fraction" 'NR == 2 { print f "    | fraction of the subbasin area"; next } { print }' "$source" > "$name"
  printf '%s%s\n' "$name" "$(printf '%s' "$line" | cut -c14-)" >> hru_lines.txt
  h=$((h + 1))
done

# Subbasin files 0sss00000.sub: the first subbasin with the new HRU list.
s=1
while [ "$s" -le "$n" ]; do
  name=$(printf '%05d0000.sub' "$s")
  awk -v m="$hrus" '
    /\| number of HRUs/ { printf "%16d    | number of HRUs\n", m; next }
    substr($0, 10, 4) == ".hru" { if (!done) { while ((getline l < "hru_lines.txt") > 0) print l; done = 1 } next }
    { print }' 000010000.sub > "$name.tmp"
  s=$((s + 1))
done
rm -f 0000[123]0000.sub
for f in *.sub.tmp; do mv "$f" "${f%.tmp}"; done
rm -f hru_lines.txt

# No land-use updates: the example's update names HRUs of its own.
: > lup.dat

# Routing: every subbasin, then their sum.
{
  s=1
  while [ "$s" -le "$n" ]; do
    printf 'subbasin       1%6d%6d     0     0 0.000%9d\n' "$s" "$s" "$s"
    printf '          %05d0000.sub\n' "$s"
    s=$((s + 1))
  done
  last=1
  s=2
  while [ "$s" -le "$n" ]; do
    out=$((n + s - 1))
    printf 'add            5%6d%6d%6d     0\n' "$out" "$last" "$s"
    last=$out
    s=$((s + 1))
  done
  printf 'finish         0     0     0     0     0\n'
} > fig.fig

# Generated weather for the whole period, monthly printing.
awk -v y="$years" '
  /\| NBYR:/ { printf "%13d    | NBYR: number of years simulated\n", y; next }
  /\| PCPSIM:/ { sub(/^ *1/, "            2") }
  /\| TMPSIM:/ { sub(/^ *1/, "            2") }
  /\| IPRINT:/ { sub(/^ *[0-9]+/, "            0") }
  { print }' file.cio > file.cio.tmp
mv file.cio.tmp file.cio
echo "$dir: $n subbasins of $hrus HRUs, $years years"
