#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test:
# static analysis, a short run of each fuzz target, the whole suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, the Windows program under
# Wine (scripts/windows.sh), the browser page in Chromium and Firefox
# (scripts/web.sh, whose page the Windows zip and the Debian package then ship),
# then the ordinary build's suite, whose CTest
# summary closes the run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_missing_packages "${VELMORA_RUN_PACKAGES[@]}" "${VELMORA_TEST_PACKAGES[@]}"
ensure_locale fr_FR.UTF-8

echo "== Static analysis"
bash scripts/lint.sh

echo "== Fuzzing, a few seconds per target"
bash scripts/fuzz.sh 5

echo "== Sanitized build: address, undefined"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_WERROR=ON \
  -DBUILD_TESTING=ON -DVELMORA_SANITIZE=address,undefined
cmake --build build-sanitize
# The end-to-end and installation checks run once, in the ordinary build below.
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -LE system

echo "== The browser page, tested in Chromium and Firefox"
bash scripts/web.sh
# The Windows zip and the Debian package below ship the page just made.
export VELMORA_WEB_PAGE=$PWD/build-web/velmora.html

echo "== Windows build, tested under Wine"
bash scripts/windows.sh

echo "== Ordinary build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON -DBUILD_TESTING=ON \
  -DVELMORA_WEB_PAGE="$VELMORA_WEB_PAGE"
cmake --build build
ctest --test-dir build --output-on-failure
