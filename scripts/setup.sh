#!/usr/bin/env bash
# Installs, from Debian's packages, everything Velmora needs to build, play and test.
# Idempotent: packages already present are skipped, so a second run is quick.
# `--web` installs what the browser build and its test need instead.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev
  rapidjson-dev libtinyxml2-dev libstb-dev
  libcairo2-dev libpango1.0-dev fonts-dejavu-core
  libvorbis-dev libogg-dev
  libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  xvfb xauth
  openjdk-17-jdk-headless
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
)

if [ "${1:-}" = "--web" ]; then
  packages=(emscripten dpkg-dev python3 chromium chromium-driver)
  # The browser test's DevTools client comes from npm; a Node that brings its own npm keeps it.
  if ! command -v npm > /dev/null; then
    packages+=(npm)
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
