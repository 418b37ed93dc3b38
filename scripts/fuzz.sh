#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs them.
#
#   scripts/fuzz.sh [target|all] [seconds]     default: every target, 60 s each
#
# Each target starts from the hand-made seeds in tests/fuzz/seeds/<target>/ and the generated assets
# it reads (build/Resources, which the ordinary build generates); what it learns is kept in build-fuzz/corpus/<target>/ for the next
# run. A finding (crash, sanitizer report, leak, timeout, out of memory) is written to
# build-fuzz/findings/ and makes the script fail. VELMORA_JOBS caps the build's parallel jobs;
# VELMORA_FUZZ_PARALLEL runs that many targets at once (default 1).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

target=${1:-all}
seconds=${2:-60}
jobs=${VELMORA_JOBS:-$(nproc)}
parallel=${VELMORA_FUZZ_PARALLEL:-1}
build_dir=build-fuzz

all_targets=()
for source in tests/fuzz/*.cpp; do
  all_targets+=("$(basename "$source" .cpp)")
done
if [ "$target" = all ]; then
  targets=("${all_targets[@]}")
elif [ -f "tests/fuzz/$target.cpp" ]; then
  targets=("$target")
else
  echo "fuzz.sh: no target '$target'; the targets are: ${all_targets[*]}" >&2
  exit 2
fi

# The assets come from the ordinary build (generating them under the sanitizers would only be slower).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --parallel "$jobs" --target velmora_resources
resources=$PWD/build/Resources

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF -DVELMORA_RESOURCES_FROM="$resources" > /dev/null
cmake --build "$build_dir" --parallel "$jobs" --target "${targets[@]/#/fuzz_}"

# The generated assets each target reads, as seeds (small pictures only: a big atlas would slow
# every run down to a few decodes a second).
generated_seeds() {
  case "$1" in
    property_list) find "$resources" -name '*.plist' ;;
    frame_list) find "$resources/Textures" -name '*.plist' ;;
    particle) find "$resources/Particles" -name '*.plist' ;;
    image) find "$resources" -name '*.png' -size -64k ;;
    bitmap_font) find "$resources/Fonts" -name '*.fnt' ;;
    animation) find "$resources/Animations" -name '*.ExportJson' ;;
    shape_config) find "$resources/Config" -name '*.json' ;;
  esac
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build_dir/findings" "$build_dir/logs"

run_target() {
  local name=$1
  local corpus=$build_dir/corpus/$name seeds=$build_dir/seeds/$name
  mkdir -p "$corpus" "$seeds"
  generated_seeds "$name" | while read -r file; do cp "$file" "$seeds/"; done
  local hand_made=()
  if [ -d "tests/fuzz/seeds/$name" ]; then
    hand_made=("tests/fuzz/seeds/$name")
  fi
  "$build_dir/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build_dir/findings/$name-" \
    "$corpus" "$seeds" "${hand_made[@]}" > "$build_dir/logs/$name.log" 2>&1
}

report() {
  local name=$1 status=$2
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build_dir/logs/$name.log" | tail -1)
  if [ "$status" -eq 0 ]; then
    printf '%-16s %12s executions, no finding\n' "$name" "${runs:-?}"
  else
    printf '%-16s %12s executions, FINDING (status %s): see %s\n' "$name" "${runs:-?}" "$status" \
      "$build_dir/logs/$name.log"
  fi
}

failed=0
pids=()
names=()
finish_one() {
  local status=0
  wait "${pids[0]}" || status=$?
  report "${names[0]}" "$status"
  [ "$status" -eq 0 ] || failed=1
  pids=("${pids[@]:1}")
  names=("${names[@]:1}")
}
for name in "${targets[@]}"; do
  while [ ${#pids[@]} -ge "$parallel" ]; do
    finish_one
  done
  run_target "$name" &
  pids+=($!)
  names+=("$name")
done
while [ ${#pids[@]} -gt 0 ]; do
  finish_one
done
exit $failed
