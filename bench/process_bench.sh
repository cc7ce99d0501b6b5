#!/usr/bin/env bash
# Whole-process benchmark: times build/dankeshi on large generated inputs against the I/O floor
# (io_floor.c: read in blocks, one write of the same number of bytes per line) and reports the
# median ratio of paired runs and the peak memory of dankeshi. Beside them it gives, for the
# cases of many lines, the instructions dankeshi spends per input line under callgrind (whole
# process, user space, 100,000 lines of the same kind, standard output to /dev/null).
#
#   bench/process_bench.sh [PAIRS]     PAIRS of runs per case, default 5
#
# A line of 1,000,000 digits is timed twice: read in blocks, and delivered one byte per read, as
# a slow pipe does (through the fault shim of the tests, which caps the reads of the floor too):
# the line reader must search each byte once, not the whole pending line again after each read.
#
# Needs build/dankeshi (the README's build) and a C compiler, valgrind for the instruction counts
# (without it they show as -), and the fault shim build/tests/libdankeshi_fault_shim.so for the
# line read one byte at a time (without it that case is left out); inputs, outputs and the
# helper programs go to $BENCH_DIR (default: a fresh folder under /tmp, removed at the end).
# Environment: DANKESHI (the program, default build/dankeshi), DANKESHI_FAULT_SHIM (the shim,
# default build/tests/libdankeshi_fault_shim.so), KEEP=1 keeps $BENCH_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-5}
program=$(realpath "${DANKESHI:-build/dankeshi}")
shim=$(realpath -m "${DANKESHI_FAULT_SHIM:-build/tests/libdankeshi_fault_shim.so}")
[ -x "$program" ] || { echo "no $program: build it first (see README)" >&2; exit 1; }
work=${BENCH_DIR:-$(mktemp -d /tmp/dankeshi-bench-XXXXXX)}
mkdir -p "$work"
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT

cc -O2 -o "$work/io_floor" bench/io_floor.c
cc -O2 -o "$work/measure" bench/measure.c

echo "generating inputs in $work" >&2
# game8 LINES: game 8, graze 40, exact bonuses spread over every count 0..134330.
game8() {
  awk -v lines="$1" 'BEGIN {
    print "8"; print "40";
    for (i = 0; i < lines; i++) {
      n = (i * 7919) % 134331;
      if (n <= 300) print 2000 * n + 10 * n * (n - 1); else print 1497000 + 8000 * (n - 300);
    }
  }'
}
# repeat BONUS LINES: game 6 without a graze count, the same bonus on every line.
repeat() { awk -v line="$1" -v lines="$2" 'BEGIN { print "6"; print ""; for (i = 0; i < lines; i++) print line }'; }
# The largest game-6 bonus, and a small one for comparison; 1,000,000 lines to time, 100,000 for
# callgrind.
for lines in 1000000 100000; do
  suffix=
  [ "$lines" = 100000 ] && suffix=-100k
  game8 "$lines" >"$work/game8$suffix.txt"
  repeat 1073719400 "$lines" >"$work/game6-largest$suffix.txt"
  repeat 2000 "$lines" >"$work/game6-small$suffix.txt"
done
# Game 8 without a graze count: one bonus line of 25, 50 and 100 MiB (zeros, then 2000).
for mib in 25 50 100; do
  {
    printf '8\n\n'
    # (head ends the pipe early on purpose: no pipefail here)
    { head -c $((mib * 1024 * 1024 - 4)) /dev/zero || true; } | tr '\0' '0'
    printf '2000\n'
  } >"$work/line-$mib.txt"
done

# Game 8 without a graze count: one bonus line of 1,000,000 digits (zeros, then 2000).
{
  printf '8\n\n'
  { head -c $((1000 * 1000 - 4)) /dev/zero || true; } | tr '\0' '0'
  printf '2000\n'
} >"$work/line-1M.txt"

# measure INPUT OUTPUT COMMAND... -> "seconds max_rss_kib status"
measure() { "$work/measure" "$@"; }

# instructions_per_line INPUT -> the instructions of the whole process under callgrind, divided
# by the lines of INPUT, or - without valgrind
instructions_per_line() {
  command -v valgrind >/dev/null || { echo -; return; }
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$program" <"$1" \
    >/dev/null 2>"$work/callgrind.log"
  awk -v lines="$(wc -l <"$1")" '/Collected :/ { printf "%.0f", $NF / lines }' "$work/callgrind.log"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The command that starts both programs of a case, before the program itself: none, or
# /usr/bin/env with the settings of the fault shim.
launcher=()

# run_case NAME INPUT SINK [INSTRUCTIONS]: paired runs of the floor and dankeshi, in
# alternating order, each started through the launcher; INSTRUCTIONS per line is printed beside
# them.
run_case() {
  local name=$1 input=$2 sink=$3 instructions=${4:--}
  local reference="$work/reference.out"
  read -r _ _ status < <(measure "$input" "$reference" "${launcher[@]}" "$program")
  [ "$status" = 0 ] || { echo "$name: dankeshi ended with status $status" >&2; exit 1; }
  # Every bonus is exact: no answer starts with 入力 (CP932 93 FC 97 CD).
  if LC_ALL=C grep -q $'^\x93\xfc\x97\xcd' "$reference"; then
    echo "$name: dankeshi refused a bonus" >&2
    exit 1
  fi
  local total lines
  total=$(stat -c %s "$reference")
  lines=$(wc -l <"$input")
  local out=$sink
  [ "$sink" = file ] && out="$work/run.out"
  local ratios=() dank_times=() floor_times=() rss=0
  for ((i = 0; i < pairs; i++)); do
    local d f
    if ((i % 2 == 0)); then
      f=$(measure "$input" "$out" "${launcher[@]}" "$work/io_floor" "$total" "$lines")
      d=$(measure "$input" "$out" "${launcher[@]}" "$program")
    else
      d=$(measure "$input" "$out" "${launcher[@]}" "$program")
      f=$(measure "$input" "$out" "${launcher[@]}" "$work/io_floor" "$total" "$lines")
    fi
    read -r dt drss dstatus <<<"$d"
    read -r ft _ fstatus <<<"$f"
    if [ "$dstatus" != 0 ] || [ "$fstatus" != 0 ]; then echo "$name: a run failed" >&2; exit 1; fi
    ratios+=("$(awk -v d="$dt" -v f="$ft" 'BEGIN { printf "%.4f", d / f }')")
    dank_times+=("$dt")
    floor_times+=("$ft")
    if ((drss > rss)); then rss=$drss; fi
  done
  local ratio dmed fmed
  ratio=$(printf '%s\n' "${ratios[@]}" | median)
  dmed=$(printf '%s\n' "${dank_times[@]}" | median)
  fmed=$(printf '%s\n' "${floor_times[@]}" | median)
  local input_mib
  input_mib=$(awk -v b="$(stat -c %s "$input")" 'BEGIN { printf "%.1f", b / 1048576 }')
  printf '%-20s %-9s %8s MiB in  %9d B out  dankeshi %8.4f s  floor %8.4f s  ratio %6.3f  peak RSS %7d KiB  callgrind %5s instr/line\n' \
    "$name" "$sink" "$input_mib" "$total" "$dmed" "$fmed" "$ratio" "$rss" "$instructions"
}

command -v valgrind >/dev/null || echo "no valgrind: no instruction counts" >&2
declare -A per_line
for name in game8 game6-largest game6-small; do
  per_line[$name]=$(instructions_per_line "$work/$name-100k.txt")
done

for sink in file /dev/null; do
  run_case game8-graze "$work/game8.txt" "$sink" "${per_line[game8]}"
  run_case game6-largest "$work/game6-largest.txt" "$sink" "${per_line[game6-largest]}"
  run_case game6-small "$work/game6-small.txt" "$sink" "${per_line[game6-small]}"
  for mib in 25 50 100; do
    run_case "line-${mib}MiB" "$work/line-$mib.txt" "$sink"
  done
  run_case line-1M "$work/line-1M.txt" "$sink"
  if [ -f "$shim" ]; then
    launcher=(/usr/bin/env "LD_PRELOAD=$shim" DANKESHI_FAULT_READ_CAP=1)
    run_case line-1M-bytewise "$work/line-1M.txt" "$sink"
    launcher=()
  fi
done
[ -f "$shim" ] || echo "no $shim: the line read one byte at a time was left out" >&2
