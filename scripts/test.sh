#!/usr/bin/env bash
# Builds everything and runs every test. Arguments are passed on to ctest (e.g. -R IniFile).
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo_root"

# With what run.sh needs too: a test starts run.sh on a VNC display of its own.
bash scripts/install-deps.sh --run
# Same build directory and type as scripts/run.sh, so the two never rebuild each other's work.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFORMTWEAK_CCACHE=ON
cmake --build build -j "$(nproc)"

# Qt's offscreen platform: the widget tests need no display.
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --no-tests=error "$@"
