#!/usr/bin/env bash
# Compares the INI layer with the Windows private-profile functions as Wine runs them: builds
# tests/reference/ProfileReference.cpp as a Windows program, asks it the questions of
# tests/reference/IniReferenceDiff.cpp and prints every case the INI layer answers otherwise.
# Not part of the suite (Wine takes a while to start). Needs the Debian packages wine, wine64 and
# g++-mingw-w64-x86-64, and the ja_JP.UTF-8 locale (package locales, then locale-gen), in which
# Wine reads files without a mark in the Japanese code page as a Japanese Windows does; the Wine
# prefix lives in build/wine-prefix. Differences kept on purpose are listed as known; the script
# fails on any other.
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo_root"

bash scripts/install-deps.sh --reference
cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug -DFORMTWEAK_CCACHE=ON >/dev/null
cmake --build build -j2 --target ini_reference_diff
x86_64-w64-mingw32-g++ -O1 -static -o build/ProfileReference.exe \
  tests/reference/ProfileReference.cpp

locale -a | grep -qix 'ja_JP.utf-\?8' ||
  { echo "ini-reference-diff: the ja_JP.UTF-8 locale is missing (locale-gen)" >&2; exit 1; }
export WINEPREFIX="$repo_root/build/wine-prefix" WINEDEBUG=-all
build/ini_reference_diff questions >build/ini-reference-questions.txt
LC_ALL=ja_JP.UTF-8 wine build/ProfileReference.exe <build/ini-reference-questions.txt |
  tr -d '\r' >build/ini-reference-answers.txt
build/ini_reference_diff compare build/ini-reference-answers.txt
