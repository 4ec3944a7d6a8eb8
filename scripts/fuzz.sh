#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each on its corpus for
# FUZZ_SECONDS seconds (30 unless set); fails on any finding: a crash, a failed check, a leak, or
# an input that takes more than ten seconds. New inputs go to build-fuzz/corpus-*/ (the committed
# seeds in fuzz/corpus/ stay as they are), findings to build-fuzz/findings/.
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo_root"

bash scripts/install-deps.sh
seconds="${FUZZ_SECONDS:-30}"
# target name, then its corpus folder under fuzz/corpus/
targets=(
  "ini_document_fuzz ini"
  "layout_record_fuzz layout-record"
  "number_text_fuzz number-text"
  "form_reader_fuzz form-reader"
)

CXX=clang++ cmake -S . -B build-fuzz -DFORMTWEAK_FUZZ=ON -DFORMTWEAK_CCACHE=ON
names=()
for target in "${targets[@]}"; do names+=("${target%% *}"); done
cmake --build build-fuzz -j "$(nproc)" --target "${names[@]}"

mkdir -p build-fuzz/findings
for target in "${targets[@]}"; do
  name="${target%% *}"
  corpus="${target#* }"
  mkdir -p "build-fuzz/corpus-$corpus"
  echo "fuzz: $name for $seconds s"
  "build-fuzz/$name" -max_total_time="$seconds" -timeout=10 \
    -artifact_prefix="build-fuzz/findings/$name-" \
    "build-fuzz/corpus-$corpus" "fuzz/corpus/$corpus"
done
