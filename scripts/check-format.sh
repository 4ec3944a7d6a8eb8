#!/usr/bin/env bash
# Checks that every tracked C++ source and header is formatted as .clang-format says; lists the
# files that are not and fails. Format a file with: clang-format -i FILE
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo_root"

bash scripts/install-deps.sh

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
# One clang-format for all files: it reports each file that differs and goes on to the next.
if report="$(clang-format --dry-run --Werror "${files[@]}" 2>&1)"; then
  echo "check-format: all ${#files[@]} C++ files are formatted"
  exit 0
fi
unformatted="$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
  <<<"$report" | sort -u)"
if [[ -z "$unformatted" ]]; then
  echo "check-format: clang-format failed:" >&2
  echo "$report" >&2
  exit 1
fi
echo "check-format: not formatted as .clang-format says (clang-format -i FILE fixes one):" >&2
sed 's/^/  /' <<<"$unformatted" >&2
exit 1
