#!/usr/bin/env bash
# Builds Velmora and starts the game in a window. Extra arguments go to the game
# (try --help). VELMORA_JOBS caps the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "${VELMORA_JOBS:-$(nproc)}" --target velmora_app velmora_resources
exec build/app/desktop/velmora "$@"
