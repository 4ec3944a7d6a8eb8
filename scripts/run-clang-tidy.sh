#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the sources of src/, formlib/, tests/ and
# bench/ as build/compile_commands.json compiles them, one file a core; any finding fails the run
# (.clang-tidy makes every check's warning an error). Arguments narrow the files to those whose
# path from the repository's root matches one of them as a regular expression (e.g. src/ or
# formlib/qt/WidgetPeer).
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo_root"

bash scripts/install-deps.sh
# Configuring writes the compilation database; clang-tidy needs no built file. Same folder and
# type as scripts/test.sh, so neither reconfigures the other's build.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFORMTWEAK_CCACHE=ON >/dev/null

quoted_root="$(sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$repo_root")"
if (($# == 0)); then
  set -- '(src|formlib|tests|bench)/'
fi
paths=()
for pattern in "$@"; do
  paths+=("^$quoted_root/($pattern)")
done

started=$SECONDS
status=0
# -Wno-unknown-warning-option: the build's flags name GCC-only warnings that clang does not know.
report="$(run-clang-tidy -j "$(nproc)" -p build -quiet -extra-arg=-Wno-unknown-warning-option \
  "${paths[@]}" 2>&1)" || status=$?
# Shown: the findings, without colours, the command lines, or the counts of warnings in system
# headers that clang-tidy does not report.
sed 's/\x1b\[[0-9;]*m//g' <<<"$report" |
  grep -vE '^(clang-tidy(-[0-9]+)? |[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$)' || true
elapsed=$((SECONDS - started))
# run-clang-tidy prints one command line a file it checks.
checked="$(grep -cE '^clang-tidy(-[0-9]+)? ' <<<"$report" || true)"
if ((status != 0)); then
  echo "run-clang-tidy: findings above in $checked files checked (${elapsed} s)" >&2
  exit 1
fi
if ((checked == 0)); then
  echo "run-clang-tidy: no file of the compilation database matches: $*" >&2
  exit 1
fi
echo "run-clang-tidy: no findings in $checked files (${elapsed} s)"
