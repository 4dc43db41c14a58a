#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release, runs them, prints
# the table and writes docs/performance.md.
#   BENCH_RUNS        start-up runs of each program (default 20)
#   BENCH_WARMUP      start-up rounds run first and not counted (default 3)
#   BENCH_REPETITIONS repetitions of each calculation benchmark (default 15)
#   BENCH_CHECK_RUNS  runs of velmora-check and of its floor on each parts list (default 5)
#   BENCH_PAGE_RUNS   runs of velmora.html's parts lists in each browser (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

runs=${BENCH_RUNS:-20}
warmup=${BENCH_WARMUP:-3}
repetitions=${BENCH_REPETITIONS:-15}

install_missing_packages "${VELMORA_RUN_PACKAGES[@]}" "${VELMORA_BENCH_PACKAGES[@]}"

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCH=ON -DBUILD_TESTING=OFF
cmake --build build-bench

echo
echo "== Calculation core"
build-bench/bench/velmora_bench \
  --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_enable_random_interleaving=true --benchmark_min_time=0.1 \
  --benchmark_out=build-bench/decision_bench.json --benchmark_out_format=json

echo
echo "== Start-up: $runs runs of each program after $warmup warm-up rounds"
# A fresh X server of our own, without a window manager, whatever the desktop;
# -noreset keeps it from starting afresh each time the last client leaves.
runtime_dir=$(mktemp -d)
trap 'rm -rf "$runtime_dir"' EXIT
env -u WAYLAND_DISPLAY -u QT_STYLE_OVERRIDE -u QT_SCALE_FACTOR -u QT_FONT_DPI \
  QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime_dir" \
  xvfb-run -a -s "-screen 0 640x480x24 -noreset" \
  python3 bench/startup_runs.py --probe build-bench/bench/velmora_startup_probe \
    --runs "$runs" --warmup "$warmup" --out build-bench/startup.json \
    velmora=build-bench/velmora empty=build-bench/bench/velmora_empty_window \
    text=build-bench/bench/velmora_text_window

echo
python3 bench/report.py --decision build-bench/decision_bench.json \
  --startup build-bench/startup.json --markdown docs/performance.md --repetitions "$repetitions"

echo
echo "== velmora-check: generated parts lists against its CSV floor"
python3 bench/check_runs.py --program build-bench/velmora-check \
  --floor build-bench/bench/velmora_check_floor --work build-bench/check \
  --markdown docs/performance.md --runs "${BENCH_CHECK_RUNS:-5}"

echo
echo "== velmora.html start-up against the same window without script: $runs runs in each browser (WebKitGTK too)"
bash scripts/web.sh --no-tests
node bench/web_startup.mjs --page build-web/velmora.html \
  --without-script build-web/velmora-without-script.html --markdown docs/performance.md \
  --runs "$runs" --warmup "$warmup" chromium firefox webkit

echo
echo "== velmora.html's parts lists against velmora-check, in Chromium and Firefox"
node bench/parts_page_runs.mjs --page build-web/velmora.html \
  --checker build-bench/velmora-check --list build-bench/check/parts-100000.csv \
  --list build-bench/check/parts-1000000.csv --work build-bench/parts-page \
  --markdown docs/performance.md --runs "${BENCH_PAGE_RUNS:-3}"
