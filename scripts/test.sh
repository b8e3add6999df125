#!/usr/bin/env bash
# Builds everything with sanitizers and warnings as errors, then runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cmake --preset ci >/dev/null
cmake --build --preset ci
ctest --preset ci
