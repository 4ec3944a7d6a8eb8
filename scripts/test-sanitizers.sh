#!/usr/bin/env bash
# Builds the library, program and widget tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ and runs them; any report fails the run. Arguments are passed on to each test
# program (e.g. --gtest_filter='IniFile*'). The slow tests (suites named *SlowTest: the largest
# file, the kill test), which scripts/test.sh runs unsanitized, are left out unless a
# --gtest_filter or GTEST_FILTER names them (GTEST_FILTER='*' runs everything).
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo_root"

bash scripts/install-deps.sh
# -O1 keeps the instrumented tests fast.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DFORMTWEAK_SANITIZE=ON -DFORMTWEAK_BENCH=OFF -DFORMTWEAK_CCACHE=ON
test_programs=(formlib_tests app_tests gui_tests)
cmake --build build-asan -j "$(nproc)" --target "${test_programs[@]}" input_soak

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1"
export GTEST_FILTER="${GTEST_FILTER:--*SlowTest.*}"
# The kill test's many kills check the file layer, not memory: a few suffice where it is asked for.
export FORMTWEAK_KILL_COUNT="${FORMTWEAK_KILL_COUNT:-20}"
for program in "${test_programs[@]}"; do
  echo "test-sanitizers: running $program"
  "build-asan/$program" "$@"
done
# Seeded random input on the real widgets; the suite's own run is shorter.
echo "test-sanitizers: running input_soak"
build-asan/input_soak --seed 1 --events "${FORMTWEAK_SOAK_EVENTS:-10000}"
