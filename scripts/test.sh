#!/usr/bin/env bash
# Builds Velmora and runs every test. `--sanitize` builds into build-asan with
# AddressSanitizer and UndefinedBehaviorSanitizer instead (CC=clang CXX=clang++ builds it with clang).
# VELMORA_JOBS caps the parallel build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build_dir=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  build_dir=build-asan
  options=(-DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF)
fi
jobs=${VELMORA_JOBS:-$(nproc)}

cmake -S . -B "$build_dir" -G Ninja "${options[@]}"
cmake --build "$build_dir" --parallel "$jobs"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs"
