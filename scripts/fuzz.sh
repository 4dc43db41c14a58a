#!/usr/bin/env bash
# Fuzzes the calculation core and the parts-list core: installs what is missing,
# builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, and runs each for SECONDS (60 by
# default) on a copy of its seed corpus, so that fuzz/corpus/ never changes,
# with its dictionary fuzz/<target>.dict if it has one. An input may take 10
# seconds, the process 1 GB (the sanitizers' own included). Prints one line per
# target; exits non-zero when one crashed, leaked, timed out or ran out of
# memory, its input left in build-fuzz/findings/<target>/ and libFuzzer's whole
# output in build-fuzz/logs/.
#
# Usage: scripts/fuzz.sh [SECONDS]
# A finding replays with: build-fuzz/fuzz/<target> build-fuzz/findings/<target>/<file>
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

seconds=${1:-60}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi

install_missing_packages "${VELMORA_FUZZ_PACKAGES[@]}"

build=build-fuzz
mkdir -p "$build/logs"
if ! {
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ=ON -DVELMORA_SANITIZE=address,undefined -DVELMORA_WERROR=ON &&
    cmake --build "$build"
} >"$build/logs/build.log" 2>&1; then
  tail -n 30 "$build/logs/build.log"
  echo "The fuzz build failed; its whole log is $build/logs/build.log."
  exit 1
fi

rm -rf "$build/corpus" "$build/findings"
failed=()
printf '%-24s %8s %12s  %s\n' target seconds executions findings
for seeds in fuzz/corpus/*/; do
  target=$(basename "$seeds")
  corpus=$build/corpus/$target
  findings=$build/findings/$target
  log=$build/logs/$target.log
  mkdir -p "$corpus" "$findings"
  cp -R "$seeds." "$corpus/"

  dictionary=()
  if [ -f "fuzz/$target.dict" ]; then dictionary=(-dict="fuzz/$target.dict"); fi

  status=0
  if [ -x "$build/fuzz/$target" ]; then
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
      "${dictionary[@]}" -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" \
      >"$log" 2>&1 || status=$?
  else
    echo "no fuzz target $target was built for fuzz/corpus/$target" >"$log"
    status=127
  fi

  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  artifacts=$(find "$findings" -type f | sort | tr '\n' ' ')
  if [ "$status" -eq 0 ] && [ -z "$artifacts" ]; then
    result=none
  else
    result=${artifacts:-"exit status $status"}
    failed+=("$target")
  fi
  printf '%-24s %8s %12s  %s\n' "$target" "$seconds" "${executions:-?}" "$result"
done

for target in "${failed[@]}"; do
  echo
  echo "== $target: what broke, then the end of $build/logs/$target.log"
  grep -a '^\*\*\* ' "$build/logs/$target.log" || true
  tail -n 25 "$build/logs/$target.log"
done
[ ${#failed[@]} -eq 0 ]
