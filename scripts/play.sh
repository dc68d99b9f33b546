#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: a window when there is a display,
# otherwise the headless demo with readable progress. Extra arguments go to vexmoor.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target vexmoor

game=build/release/src/app/vexmoor
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
else
  echo "No display found: running the headless demo."
  exec "$game" --headless --autoplay --frames 3600 "$@"
fi
