#!/usr/bin/env bash
# Builds the game and its demo content, then starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/quenbrook --content build/release/content "$@"
