#!/bin/sh
# Throughput of the land phase: generates a project of N subbasins of M
# HRUs over Y years (bench/make_project.sh), runs the release program on
# it and prints the HRU-days simulated per second and the peak memory.
#     bench/hru_days.sh PROGRAM [N M Y]        (default 100 10 10)
set -eu
if [ $# -ne 1 ] && [ $# -ne 4 ]; then
  echo "usage: $0 program [subbasins hrus-per-subbasin years]" >&2
  exit 2
fi
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
n=${2:-100} hrus=${3:-10} years=${4:-10}
dir=${TMPDIR:-/tmp}/ws_bench_$$
trap 'rm -rf "$dir"' EXIT
"$(dirname "$0")/make_project.sh" "$n" "$hrus" "$years" "$dir" >/dev/null
cd "$dir"
start=$(date +%s.%N)
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f '%M' -o time.txt "$program" >/dev/null
else
  "$program" >/dev/null
fi
end=$(date +%s.%N)
test -f fin.fin || { echo "$0: the run did not complete" >&2; exit 1; }
days=$(awk '/\| NBYR:/ { y = $1 } /\| IDAL:/ { l = $1 } END { print y * 365 - (365 - l) }' file.cio)
peak=$(cat time.txt 2>/dev/null || echo "?")
awk -v h=$((n * hrus)) -v d="$days" -v s="$start" -v e="$end" -v kb="$peak" 'BEGIN {
  t = e - s
  printf "%d HRUs x %d days in %.2f s: %.0f HRU-days per second, peak memory %s kB\n", h, d, t, h * d / t, kb
}'
