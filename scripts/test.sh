#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, and runs every test.
#   scripts/test.sh              release build (build/ci)
#   scripts/test.sh --sanitize   address + undefined-behaviour sanitizer build (build/sanitize)
set -euo pipefail
cd "$(dirname "$0")/.."

preset=ci
if [ "${1:-}" = "--sanitize" ]; then preset=sanitize; fi

./scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"

# Render tests need a display: give them a virtual one when there is none. The server must not
# reset when its last client leaves: each render test closes its window before the next opens
# one, and a connection made while the server resets fails ("no display").
runner=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  runner=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")
fi
"${runner[@]}" ctest --preset "$preset" -j "$jobs"
