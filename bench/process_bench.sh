#!/usr/bin/env bash
# Whole-process benchmark: times build/dankeshi on large generated inputs against the I/O floor
# (io_floor.c: read in blocks, one write of the same number of bytes per line) and reports the
# median ratio of paired runs and the peak memory of dankeshi.
#
#   bench/process_bench.sh [PAIRS]     PAIRS of runs per case, default 5
#
# Needs build/dankeshi (the README's build) and a C compiler; inputs, outputs and the helper
# programs go to $BENCH_DIR (default: a fresh folder under /tmp, removed at the end).
# Environment: DANKESHI (the program, default build/dankeshi), KEEP=1 keeps $BENCH_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-5}
program=$(realpath "${DANKESHI:-build/dankeshi}")
[ -x "$program" ] || { echo "no $program: build it first (see README)" >&2; exit 1; }
work=${BENCH_DIR:-$(mktemp -d /tmp/dankeshi-bench-XXXXXX)}
mkdir -p "$work"
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT

cc -O2 -o "$work/io_floor" bench/io_floor.c
cc -O2 -o "$work/measure" bench/measure.c

echo "generating inputs in $work" >&2
# Game 8, graze 40: 1,000,000 exact bonuses spread over every count 0..134330.
awk 'BEGIN {
  print "8"; print "40";
  for (i = 0; i < 1000000; i++) {
    n = (i * 7919) % 134331;
    if (n <= 300) print 2000 * n + 10 * n * (n - 1); else print 1497000 + 8000 * (n - 300);
  }
}' >"$work/game8.txt"
# Game 6 without a graze count: the largest bonus, and a small one for comparison.
repeat() { awk -v line="$1" 'BEGIN { print "6"; print ""; for (i = 0; i < 1000000; i++) print line }'; }
repeat 1073719400 >"$work/game6-largest.txt"
repeat 2000 >"$work/game6-small.txt"
# Game 8 without a graze count: one bonus line of 25, 50 and 100 MiB (zeros, then 2000).
for mib in 25 50 100; do
  {
    printf '8\n\n'
    # (head ends the pipe early on purpose: no pipefail here)
    { head -c $((mib * 1024 * 1024 - 4)) /dev/zero || true; } | tr '\0' '0'
    printf '2000\n'
  } >"$work/line-$mib.txt"
done

# measure INPUT OUTPUT COMMAND... -> "seconds max_rss_kib status"
measure() { "$work/measure" "$@"; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# run_case NAME INPUT SINK: paired runs of the floor and dankeshi, in alternating order.
run_case() {
  local name=$1 input=$2 sink=$3
  local reference="$work/reference.out"
  read -r _ _ status < <(measure "$input" "$reference" "$program")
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
      f=$(measure "$input" "$out" "$work/io_floor" "$total" "$lines")
      d=$(measure "$input" "$out" "$program")
    else
      d=$(measure "$input" "$out" "$program")
      f=$(measure "$input" "$out" "$work/io_floor" "$total" "$lines")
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
  printf '%-20s %-9s %8s MiB in  %9d B out  dankeshi %8.4f s  floor %8.4f s  ratio %6.3f  peak RSS %7d KiB\n' \
    "$name" "$sink" "$input_mib" "$total" "$dmed" "$fmed" "$ratio" "$rss"
}

for sink in file /dev/null; do
  run_case game8-graze "$work/game8.txt" "$sink"
  run_case game6-largest "$work/game6-largest.txt" "$sink"
  run_case game6-small "$work/game6-small.txt" "$sink"
  for mib in 25 50 100; do
    run_case "line-${mib}MiB" "$work/line-$mib.txt" "$sink"
  done
done
