#!/usr/bin/env bash
# Builds the fuzz targets (the "fuzz" preset: clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs them, each for a while.
#   scripts/fuzz.sh                      every target, 60 s each
#   scripts/fuzz.sh save_document 300    one target, 300 s
# A target starts from fuzz/seeds/<target> and the shipped assets it reads; what it learns is kept
# in build/fuzz/corpus/<target>. A fault stops the run and leaves its input as build/fuzz/crash-*:
# add that input to fuzz/seeds/<target>/ and a test that shows the fault.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(save_document preferences localization_table catalogue ingredients scene_file
         notifications)
if [ $# -ge 1 ] && [ "$1" != all ]; then targets=("$1"); fi
seconds=${2:-60}

./scripts/install-deps.sh --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)"

for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  inputs=("$corpus")
  [ -d "fuzz/seeds/$target" ] && inputs+=("fuzz/seeds/$target")
  case $target in
    localization_table) inputs+=(assets/Localization) ;;
    scene_file) inputs+=(assets/Scenes) ;;
    catalogue) cp assets/MonstersData.json "$corpus/shipped_MonstersData.json" ;;
    ingredients) cp assets/Ingradients.json "$corpus/shipped_Ingradients.json" ;;
  esac
  echo "fuzz: $target for $seconds s"
  "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build/fuzz/ "${inputs[@]}"
done
