#!/usr/bin/env bash
# Builds Velmora for the browser into build-web/ (the site is build-web/site/: the page, the
# script, the WebAssembly module and the packed resources) and serves it on 127.0.0.1.
#   scripts/web.sh [--port N]     build, then serve until interrupted (default port 8080)
#   scripts/web.sh --build-only   build and stop
set -euo pipefail
cd "$(dirname "$0")/.."

port=8080
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --build-only) serve=0; shift ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh
bash scripts/setup.sh --web
# Debian's Emscripten tools run on Node with Debian's own Node modules.
export NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}

web=build-web
jobs=$(nproc)

# The pictures, fonts and sounds are drawn by the native asset generator.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --parallel "$jobs" --target velmora_resources

# tinyxml2 from Debian's source package, fetched once through a private source list so that the
# system's own apt sources stay as they are.
tinyxml2="$PWD/$web/third_party/tinyxml2"
if [ ! -f "$tinyxml2/tinyxml2.cpp" ]; then
  apt_dir="$PWD/$web/third_party/apt"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$apt_dir/source"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    > "$apt_dir/sources.list"
  apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
               -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
  apt-get "${apt_options[@]}" update -qq
  (cd "$apt_dir/source" && apt-get "${apt_options[@]}" source -qq tinyxml2 2> >(grep -v unsandboxed >&2))
  rm -rf "$tinyxml2"
  mv "$apt_dir/source"/tinyxml2-*/ "$tinyxml2"
fi

emcmake cmake -S . -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVELMORA_RESOURCES_DIR="$PWD/build/Resources" -DVELMORA_TINYXML2_SOURCE="$tinyxml2" > /dev/null
cmake --build "$web" --parallel "$jobs"

if [ "$serve" = 1 ]; then
  echo "Velmora is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$web/site" "$port"
fi
