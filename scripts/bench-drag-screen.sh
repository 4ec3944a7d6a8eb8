#!/usr/bin/env bash
# Runs bench_drag_screen on an X server: the DISPLAY given, or an Xvfb of its own that it starts
# and ends.
#
# usage: scripts/bench-drag-screen.sh [--instructions] [build directory] [bench arguments...]
#
# The build directory (build unless given) holds bench_drag_screen. With --instructions it runs
# under valgrind --tool=callgrind (Debian's valgrind; the bench built with its headers) and
# prints the instructions per step of each case's program and floor and the goals' ratios in
# instructions; each side is then counted over two turns of 4 steps (one round, --turns=4)
# unless --turns=N says otherwise (at least 2; the program counted in the first half).
set -euo pipefail

instructions=false
if [[ ${1:-} == --instructions ]]; then
  instructions=true
  shift
fi
build=build
if [[ $# -gt 0 && ${1:-} != -* ]]; then
  build=$1
  shift
fi
bench="$build/bench_drag_screen"
if [[ ! -x $bench ]]; then
  echo "bench-drag-screen: no $bench; build the target bench_drag_screen first" >&2
  exit 1
fi

xvfb_pid=
finish() {
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap finish EXIT

if [[ -z ${DISPLAY:-} ]]; then
  if ! command -v Xvfb >/dev/null; then
    echo "bench-drag-screen: no DISPLAY and no Xvfb (Debian's xvfb package)" >&2
    exit 1
  fi
  # The first free display from :90; wide enough for the floor's window beside the program's.
  for number in $(seq 90 120); do
    [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]] && continue
    Xvfb ":$number" -screen 0 2560x1600x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      [[ -e /tmp/.X11-unix/X$number ]] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    if [[ -e /tmp/.X11-unix/X$number ]]; then
      export DISPLAY=":$number"
      break
    fi
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  done
  if [[ -z ${DISPLAY:-} ]]; then
    echo "bench-drag-screen: could not start Xvfb" >&2
    exit 1
  fi
fi
export QT_QPA_PLATFORM=xcb

if ! $instructions; then
  "$bench" "$@"
  exit
fi

if ! command -v valgrind >/dev/null; then
  echo "bench-drag-screen: valgrind is not installed (Debian's valgrind package)" >&2
  exit 1
fi
counts=$(mktemp -d)
trap 'rm -rf "$counts"; finish' EXIT
has_turns=false
for argument in "$@"; do [[ $argument == --turns=* ]] && has_turns=true; done
turns=()
$has_turns || turns=(--turns=4)
valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no \
  --callgrind-out-file="$counts/callgrind.out" \
  "$bench" --rounds=1 "${turns[@]}" "$@" >"$counts/bench.log" 2>&1 || {
  cat "$counts/bench.log" >&2
  exit 1
}
if grep -q 'ERROR OCCURRED' "$counts/bench.log"; then grep 'ERROR OCCURRED' "$counts/bench.log" >&2; fi

# Each dump is described as "<case>/<labels>/<side> units=<steps>".
awk -v goal_floor=2.0 -v goal_growth=1.2 '
  /^desc: Trigger: Client Request: / {
    key = $5; sub(/^units=/, "", $6); units = $6 + 0
  }
  /^totals: / && units > 0 { instructions[key] += $2; counted[key] += units; units = 0 }
  END {
    if (length(counted) == 0) {
      print "bench-drag-screen: no counts; was the bench built without valgrind'"'"'s headers?" > "/dev/stderr"
      exit 1
    }
    for (key in counted) {
      split(key, part, "/")
      per_step[key] = instructions[key] / counted[key]
      cases[part[1]] = 1; sizes[part[2]] = 1
    }
    n = 0; for (size in sizes) order[++n] = size + 0
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (order[j] < order[i]) {
      t = order[i]; order[i] = order[j]; order[j] = t
    }
    printf "Instructions per step (callgrind)\n%-18s %7s %14s %14s %7s\n", "case", "labels",
           "program", "floor", "ratio"
    for (c in cases) for (i = 1; i <= n; i++) {
      p = c "/" order[i] "/program"; f = c "/" order[i] "/floor"
      if (!(p in per_step)) continue
      if (f in per_step) {
        printf "%-18s %7d %14.0f %14.0f %7.2f\n", c, order[i], per_step[p], per_step[f],
               per_step[p] / per_step[f]
      } else {
        printf "%-18s %7d %14.0f %14s %7s\n", c, order[i], per_step[p], "-", "-"
      }
    }
    print "\nGoals (instructions):"
    for (c in cases) {
      for (i = 1; i <= n; i++) {
        p = c "/" order[i] "/program"; f = c "/" order[i] "/floor"
        if (!(p in per_step) || !(f in per_step)) continue
        r = per_step[p] / per_step[f]
        printf "  %-40s %8.2fx  goal <= %.1fx  %s\n", c "/" order[i] " against its floor", r,
               goal_floor, r <= goal_floor ? "PASS" : "FAIL"
      }
      small = c "/" order[1] "/program"; large = c "/" order[n] "/program"
      if (n > 1 && (small in per_step) && (large in per_step)) {
        r = per_step[large] / per_step[small]
        printf "  %-40s %8.2fx  goal <= %.1fx  %s\n", c "/" order[n] " against /" order[1], r,
               goal_growth, r <= goal_growth ? "PASS" : "FAIL"
      }
    }
  }
' "$counts"/callgrind.out*
