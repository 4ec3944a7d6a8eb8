#!/usr/bin/env bash
# Counts the instructions of bench_drag's drag steps, floors, presses and moves in pick mode with
# callgrind and prints them per step, move or press, on each form, beside the same case on the
# smallest form. A count does not change with the machine's load, so it gives the growth that
# timings on a busy machine blur.
#
# usage: scripts/bench-drag-instructions.sh [build directory] [bench_drag arguments...]
#
# The build directory (build-release unless given) holds bench_drag, built with valgrind's
# headers installed (Debian's valgrind package). Without arguments it counts every step, floor,
# press and move in pick mode on the forms of 10 and 10,000 labels, the group steps on 100 and
# 10,000, and the presses on 100,000, which takes a few minutes; a --benchmark_filter given here
# takes its place. Each case counts whole turns of 16 steps or moves (or single presses) for as
# long as bench_drag runs it: --benchmark_min_time, processor seconds under valgrind, 0.5 unless
# given.
set -euo pipefail

build=${1:-build-release}
shift || true
bench="$build/bench_drag"
if ! command -v valgrind >/dev/null; then
  echo "bench-drag-instructions: valgrind is not installed (Debian's valgrind package)" >&2
  exit 1
fi
if [[ ! -x "$bench" ]]; then
  echo "bench-drag-instructions: no $bench; build the target bench_drag first" >&2
  exit 1
fi

# The group steps run on 100 labels where the others run on 10.
sizes='(10|100|10000|100000)'
counts=$(mktemp -d)
trap 'rm -rf "$counts"' EXIT

# The instrumentation is on only while a case runs, and the count only in its timed parts: each
# case writes one dump per run, described as "<case>/<controls> units=<steps or presses>".
valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no \
  --callgrind-out-file="$counts/callgrind.out" \
  "$bench" "--benchmark_filter=^(Control|Handle|Guides|PickHover|GroupStep)[A-Za-z]*/$sizes/" \
  "$@" >"$counts/bench.log" 2>&1 || {
  cat "$counts/bench.log" >&2
  exit 1
}

rows=$(awk '
  /^desc: Trigger: Client Request: / {
    split($5, name, "/")
    sub(/^units=/, "", $6)
    key = name[1] " " name[2]; units = $6 + 0
  }
  /^totals: / && units > 0 {
    instructions[key] += $2; counted[key] += units; units = 0
  }
  END {
    for (key in counted) {
      split(key, part, " ")
      per_unit[key] = instructions[key] / counted[key]
      if (!(part[1] in smallest) || part[2] + 0 < smallest[part[1]]) smallest[part[1]] = part[2] + 0
    }
    for (key in counted) {
      split(key, part, " ")
      printf "%-16s %8d %14.0f %10d %17.3f\n", part[1], part[2], per_unit[key], counted[key],
             per_unit[key] / per_unit[part[1] " " smallest[part[1]]]
    }
  }
' "$counts"/callgrind.out*)
if [[ -z "$rows" ]]; then
  echo "bench-drag-instructions: no counts; was bench_drag built without valgrind's headers?" >&2
  exit 1
fi
echo "Instructions per step, move or press (callgrind); units: the steps, moves or presses counted"
printf "%-16s %8s %14s %10s %17s\n" case controls instructions units "against smallest"
sort -k1,1 -k2,2n <<<"$rows"
