#!/usr/bin/env bash
# Compares the INI layer with the Windows private-profile functions as Wine runs them: builds
# tests/reference/ProfileReference.cpp as a Windows program, asks it the questions of
# tests/reference/IniReferenceDiff.cpp and prints every case the INI layer answers otherwise.
# Not part of the suite (Wine takes a while to start). Needs the Debian packages wine64 and
# g++-mingw-w64-x86-64; the Wine prefix lives in build/wine-prefix.
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo_root"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build -j2 --target ini_reference_diff
x86_64-w64-mingw32-g++ -O1 -static -o build/ProfileReference.exe \
  tests/reference/ProfileReference.cpp

export WINEPREFIX="$repo_root/build/wine-prefix" WINEDEBUG=-all
build/ini_reference_diff questions >build/ini-reference-questions.txt
wine build/ProfileReference.exe <build/ini-reference-questions.txt | tr -d '\r' \
  >build/ini-reference-answers.txt
build/ini_reference_diff compare build/ini-reference-answers.txt
