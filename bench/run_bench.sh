#!/usr/bin/env bash
# Throughput of the release program on a scaled project: builds the release
# configuration, generates a project of N subbasins x M HRUs x Y years with
# bench/make_project.py and runs it
#   1. reading the input only (calibration code 4), for the start-up cost,
#   2. with monthly reports (the example's setting),
#   3. with --daily also with daily reports of every HRU, subbasin and reach,
# printing for each run the wall time, the HRU-days simulated per second and
# the peak resident memory (also against the bytes of the model state,
# from bench/state_bytes.cpp), and for the daily run the cost of writing the
# reports against the cost of simulating the same days, in wall time and in
# processor time.  With --instructions it counts the instructions of the
# three runs instead of timing them (perf where the machine has counters,
# callgrind otherwise) and prints the simulation's instructions per HRU-day,
# the start-up's per HRU and the daily printing's against the simulation's.
set -euo pipefail

usage() {
  cat <<'EOF'
usage: bench/run_bench.sh [options]
  -n N          subbasins (default 20)
  -m M          HRUs per subbasin (default 10)
  -y Y          simulated years (default 10)
  -r R          runs of each kind, the fastest counts (default 1)
  --daily       also run with daily printing and compare the report cost
  --instructions
                count the instructions of the three runs (input only,
                monthly, daily) instead of timing them, with perf where the
                machine has counters and callgrind otherwise
  --counter C   perf or callgrind: the counter of --instructions (default:
                perf when it can count instructions here, else callgrind)
  --weather W   measured (gage files repeated, default) or generated
  --layout L    tree (default) or chain of reaches
  --exe PATH    run this program instead of building build/bench-release
  --keep DIR    generate the project in DIR and keep it (default: a temporary
                directory, removed at the end)
EOF
}

N=20 M=10 Y=10 R=1 DAILY=0 WEATHER=measured LAYOUT=tree EXE="" KEEP="" INSTRUCTIONS=0 COUNTER=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    -n) N=$2; shift 2 ;;
    -m) M=$2; shift 2 ;;
    -y) Y=$2; shift 2 ;;
    -r) R=$2; shift 2 ;;
    --daily) DAILY=1; shift ;;
    --instructions) INSTRUCTIONS=1; shift ;;
    --counter) COUNTER=$2; shift 2 ;;
    --weather) WEATHER=$2; shift 2 ;;
    --layout) LAYOUT=$2; shift 2 ;;
    --exe) EXE=$2; shift 2 ;;
    --keep) KEEP=$2; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    *) echo "run_bench.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
  esac
done

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
command -v python3 >/dev/null || { echo "run_bench.sh: python3 is needed" >&2; exit 2; }

# The instruction counter: perf when it counts instructions on this machine
# (in a virtual machine there are often no counters, and perf says "<not
# supported>"), callgrind otherwise.
perf_counts() {
  command -v perf >/dev/null || return 1
  local out
  out=$(perf stat -x, -e instructions:u true 2>&1 >/dev/null) || return 1
  [[ $(echo "$out" | grep 'instructions' | cut -d, -f1) =~ ^[0-9]+$ ]]
}
if [[ $INSTRUCTIONS -eq 1 ]]; then
  if [[ -z "$COUNTER" ]]; then
    if perf_counts; then COUNTER=perf; else COUNTER=callgrind; fi
  fi
  case "$COUNTER" in
    perf) perf_counts || { echo "run_bench.sh: perf cannot count instructions here" >&2; exit 2; } ;;
    callgrind) command -v valgrind >/dev/null || { echo "run_bench.sh: valgrind is needed" >&2; exit 2; } ;;
    *) echo "run_bench.sh: unknown counter $COUNTER (perf or callgrind)" >&2; exit 2 ;;
  esac
fi

BUILD="$ROOT/build/bench-release"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DWS_BUILD_TESTS=OFF >/dev/null
if [[ -z "$EXE" ]]; then
  cmake --build "$BUILD" -j "$(nproc)" --target watershed_model >/dev/null
  EXE="$BUILD/watershed_model"
fi
# bench/state_bytes.cpp prints the bytes of the model state of a project
# (its arrays and the record), against which the peak memory is measured.
cmake --build "$BUILD" -j "$(nproc)" --target state_bytes >/dev/null
STATE_BYTES="$BUILD/state_bytes"
[[ -x "$EXE" ]] || { echo "run_bench.sh: no program at $EXE" >&2; exit 2; }
EXE=$(cd "$(dirname "$EXE")" && pwd)/$(basename "$EXE")

if [[ -n "$KEEP" ]]; then
  PROJECT=$KEEP
  FORCE=--force
else
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/ws_bench.XXXXXX")
  trap 'rm -rf "$WORK"' EXIT
  PROJECT=$WORK/project
  FORCE=""
fi
python3 "$ROOT/bench/make_project.py" "$PROJECT" -n "$N" -m "$M" -y "$Y" \
  --weather "$WEATHER" --layout "$LAYOUT" $FORCE
# The project's own files: whatever else is there before a run is a report
# of an earlier run, removed untimed (discarding an old file's pages is the
# system's cost, not the report writing's).
(cd "$PROJECT" && ls -A | grep -v '^bench_inputs.txt$' > bench_inputs.txt)

# Sets the value of a line of file.cio (value right-aligned in 13 columns).
set_cio() {
  python3 - "$PROJECT/file.cio" "$1" "$2" <<'EOF'
import sys
path, line, value = sys.argv[1], int(sys.argv[2]), sys.argv[3]
lines = open(path, encoding="latin-1").read().splitlines()
old = lines[line - 1]
lines[line - 1] = "%13s" % value + old[13:]
open(path, "w", encoding="latin-1").write("\n".join(lines) + "\n")
EOF
}

# Runs the program R times in the project and prints "seconds peak_kb" of
# the fastest run.  The peak resident memory comes from GNU time when it is
# there: a process inherits the peak of the one it was started from, and
# time's is far below the program's; without it, getrusage of a child of
# Python, whose peak is at least Python's own (about 10 MB).
measure() {
  python3 - "$EXE" "$PROJECT" "$R" <<'EOF'
import os, resource, subprocess, sys, time
exe, project, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
gnu_time = "/usr/bin/time" if os.access("/usr/bin/time", os.X_OK) else None
peak_file = os.path.join(project, "bench_peak.txt")
fin = os.path.join(project, "fin.fin")
keep = set(open(os.path.join(project, "bench_inputs.txt")).read().split("\n")) | {"bench_inputs.txt"}
best = None
for _ in range(runs):
    for name in os.listdir(project):
        if name not in keep and os.path.isfile(os.path.join(project, name)):
            os.remove(os.path.join(project, name))
    argv = [gnu_time, "-f", "%M %U %S", "-o", peak_file, exe] if gnu_time else [exe]
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(os.path.join(project, "bench_stdout.txt"), "w") as out:
        start = time.perf_counter()
        status = subprocess.run(argv, cwd=project, stdout=out, stderr=subprocess.STDOUT).returncode
        seconds = time.perf_counter() - start
    if status != 0:
        sys.stderr.write(open(os.path.join(project, "bench_stdout.txt")).read()[-2000:])
        sys.exit("run_bench.sh: the program failed (status %d)" % status)
    if not os.path.exists(fin) or "Execution successful" not in open(fin).read():
        sys.exit('run_bench.sh: the run ended without "fin.fin"')
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    # Processor time of every thread of the program, user and system.
    cpu = after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime
    if gnu_time:
        fields = open(peak_file).read().split()
        peak = int(fields[-3])
        cpu = float(fields[-2]) + float(fields[-1])
    else:
        peak = after.ru_maxrss
    if best is None or seconds < best[0]:
        best = (seconds, peak, cpu)
print("%.6f %d %.3f" % best)
EOF
}

# Days of the run: Y years from the first year of file.cio.
DAYS=$(python3 - "$PROJECT/file.cio" "$Y" <<'EOF'
import calendar, sys
lines = open(sys.argv[1], encoding="latin-1").read().splitlines()
first = int(lines[8].split()[0])
print(sum(366 if calendar.isleap(y) else 365 for y in range(first, first + int(sys.argv[2]))))
EOF
)
HRU_DAYS=$((N * M * DAYS))
STATE=$(cd "$PROJECT" && "$STATE_BYTES")
OUTPUTS="output.hru output.sub output.rch output.rsv watout.dat"

# The line of one run: wall time, HRU-days per second (not for the input
# only), peak resident memory and its ratio to the state's bytes.
report() {  # name seconds peak_kb
  python3 - "$@" "$HRU_DAYS" "${STARTUP:-}" "$STATE" <<'EOF'
import sys
name, seconds, peak, hru_days = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
startup, state = sys.argv[5], int(sys.argv[6])
line = "%-16s %9.3f s  " % (name, seconds)
if startup:
    sim = seconds - float(startup)
    line += "%12.0f HRU-days/s (%.0f without the start-up)  " % (hru_days / seconds, hru_days / sim if sim > 0 else 0)
line += "peak %7.1f MB = %.3f x state" % (peak / 1024.0, peak * 1024.0 / state)
print(line)
EOF
}

echo "program: $EXE"
echo "project: $N subbasins x $M HRUs x $Y years = $HRU_DAYS HRU-days ($WEATHER weather, $LAYOUT of reaches)"
echo "state: $(python3 -c "print('%.1f' % ($STATE / 1048576.0))") MB of arrays and record"

# Runs the program once in the project under the counter and prints the
# instructions it executed over all its threads (perf stat follows every
# thread the program starts; callgrind runs them all and counts each).  The
# callgrind profile stays in the project as bench_NAME.callgrind, for
# callgrind_annotate.
count_instructions() {  # name
  local name=$1 status=0
  (cd "$PROJECT" && ls -A | grep -v -x -F -f bench_inputs.txt | grep -v '^bench_' | while read -r f; do
     if [[ -f "$f" ]]; then rm -f -- "$f"; fi; done) || true
  if [[ $COUNTER == perf ]]; then
    (cd "$PROJECT" && perf stat -x, -e instructions:u -o bench_count.txt "$EXE" >bench_stdout.txt 2>&1) || status=$?
  else
    (cd "$PROJECT" && valgrind --tool=callgrind --callgrind-out-file="bench_$name.callgrind" \
       "$EXE" >bench_stdout.txt 2>bench_count.txt) || status=$?
  fi
  if [[ $status -ne 0 ]]; then
    tail -c 2000 "$PROJECT/bench_stdout.txt" "$PROJECT/bench_count.txt" >&2
    echo "run_bench.sh: the program failed (status $status)" >&2
    exit 1
  fi
  grep -q "Execution successful" "$PROJECT/fin.fin" 2>/dev/null ||
    { echo 'run_bench.sh: the run ended without "fin.fin"' >&2; exit 1; }
  if [[ $COUNTER == perf ]]; then
    grep 'instructions' "$PROJECT/bench_count.txt" | cut -d, -f1
  else
    grep '^summary:' "$PROJECT/bench_$name.callgrind" | awk '{print $2}'
  fi
}

if [[ $INSTRUCTIONS -eq 1 ]]; then
  set_cio 56 4
  INPUT_I=$(count_instructions input)
  set_cio 56 0
  set_cio 59 0
  MONTHLY_I=$(count_instructions monthly)
  set_cio 59 1
  DAILY_I=$(count_instructions daily)
  set_cio 59 0
  python3 - "$COUNTER" "$INPUT_I" "$MONTHLY_I" "$DAILY_I" "$HRU_DAYS" "$((N * M))" <<'EOF'
import sys
counter = sys.argv[1]
startup, monthly, daily, hru_days, hrus = map(int, sys.argv[2:])
print("instructions (%s, all threads):" % counter)
for name, v in (("input only", startup), ("monthly reports", monthly), ("daily reports", daily)):
    print("%-16s %16s" % (name, format(v, ",")))
simulate = monthly - startup
print("simulation       %9.0f instructions per HRU-day ((monthly - input only) / %d HRU-days)"
      % (simulate / hru_days, hru_days))
print("start-up         %9.0f instructions per HRU (input only / %d HRUs)" % (startup / hrus, hrus))
print("daily printing   %9.2f of the simulation ((daily - monthly) / (monthly - input only))"
      % ((daily - monthly) / simulate if simulate > 0 else float("inf")))
EOF
  exit 0
fi

set_cio 56 4
RESULT=$(measure)
read -r STARTUP_S STARTUP_KB STARTUP_CPU <<<"$RESULT"
report "input only" "$STARTUP_S" "$STARTUP_KB"
STARTUP=$STARTUP_S
set_cio 56 0

set_cio 59 0
RESULT=$(measure)
read -r MONTHLY MONTHLY_KB MONTHLY_CPU <<<"$RESULT"
report "monthly reports" "$MONTHLY" "$MONTHLY_KB"
MONTHLY_BYTES=$(cd "$PROJECT" && cat $OUTPUTS 2>/dev/null | wc -c)

if [[ $DAILY -eq 1 ]]; then
  set_cio 59 1
  RESULT=$(measure)
  read -r DAILY_S DAILY_KB DAILY_CPU <<<"$RESULT"
  report "daily reports" "$DAILY_S" "$DAILY_KB"
  DAILY_BYTES=$(cd "$PROJECT" && cat $OUTPUTS 2>/dev/null | wc -c)
  python3 - "$STARTUP" "$MONTHLY" "$DAILY_S" "$MONTHLY_BYTES" "$DAILY_BYTES" \
    "$STARTUP_CPU" "$MONTHLY_CPU" "$DAILY_CPU" <<'EOF'
import sys
startup, monthly, daily, mb, db, startup_cpu, monthly_cpu, daily_cpu = map(float, sys.argv[1:])
simulate = monthly - startup
write = daily - monthly
print("reports: %.1f MB daily against %.1f MB monthly" % (db / 1e6, mb / 1e6))
print("daily report writing %.3f s against simulating %.3f s: ratio %.2f (at most 1 wanted)%s"
      % (write, simulate, write / simulate if simulate > 0 else float("inf"),
         ", %.0f MB/s" % (db / 1e6 / write) if write > 0 else ""))
# The system's writes run on a thread of their own: in processor time,
# summed over the threads, the writing costs more than in wall time.
simulate_cpu = monthly_cpu - startup_cpu
write_cpu = daily_cpu - monthly_cpu
print("in processor time (all threads): writing %.3f s against simulating %.3f s: ratio %.2f"
      % (write_cpu, simulate_cpu, write_cpu / simulate_cpu if simulate_cpu > 0 else float("inf")))
EOF
  set_cio 59 0
fi
