#!/usr/bin/env bash
# Builds Velmora and runs every test. `--sanitize` builds into build-asan with
# AddressSanitizer and UndefinedBehaviorSanitizer instead (CC=clang CXX=clang++ builds it with clang).
# The plain run also builds the web version (build-web/) and plays it in headless Chromium.
# VELMORA_JOBS caps the parallel build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build_dir=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
sanitize=0
if [ "${1:-}" = "--sanitize" ]; then
  build_dir=build-asan
  options=(-DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF)
  sanitize=1
fi
jobs=${VELMORA_JOBS:-$(nproc)}

cmake -S . -B "$build_dir" -G Ninja "${options[@]}"
cmake --build "$build_dir" --parallel "$jobs"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs"

if [ "$sanitize" = 1 ]; then
  exit 0
fi

# The browser test: the web build served on 127.0.0.1 and played in Debian's headless Chromium
# through puppeteer-core (from npm, at the versions of tests/web/package-lock.json; it downloads
# no browser). Skipped only when Emscripten or Chromium cannot be installed here.
if ! bash scripts/setup.sh --web || ! command -v emcc > /dev/null || ! command -v chromium > /dev/null; then
  echo "web: skipped: Emscripten or Chromium cannot be installed on this machine"
  exit 0
fi
bash scripts/web.sh --build-only
client=build-web/browser-test
mkdir -p "$client"
if ! cmp -s tests/web/package-lock.json "$client/package-lock.json" || [ ! -d "$client/node_modules" ]; then
  cp tests/web/package.json tests/web/package-lock.json "$client/"
  (cd "$client" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
NODE_PATH="$PWD/$client/node_modules" node tests/web/browser-test.cjs build-web/site "$client/shots"
