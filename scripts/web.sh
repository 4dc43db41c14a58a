#!/usr/bin/env bash
# Installs what is missing, builds velmora.html with Emscripten (warnings as
# errors) in build-web/, and drives it in Chromium, Firefox and WebKitGTK.
#   --no-tests  builds the page, and the same window without script that its
#               start-up is measured against, and installs the test tools only
#               (scripts/bench.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_missing_packages "${VELMORA_WEB_PACKAGES[@]}"
command -v npm >/dev/null || install_missing_packages npm

# Emscripten's own scripts find their Node.js modules (acorn) there when the
# machine's Node.js is not the one Debian built them for.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The page's parts lists are tested against velmora-check built for this machine.
if [ "${1:-}" != --no-tests ]; then
  install_missing_packages "${VELMORA_RUN_PACKAGES[@]}"
  cmake -S . -B build-web-native -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
  cmake --build build-web-native --target velmora-check
fi

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DVELMORA_WERROR=ON \
  -DBUILD_TESTING=ON -DVELMORA_NATIVE_CHECK="$PWD/build-web-native/velmora-check"
# The page and what it holds; the command-line checker is no browser program.
targets=(velmora_page)
[ "${1:-}" = --no-tests ] && targets+=(velmora_page_without_script)
cmake --build build-web --target "${targets[@]}"
(cd tests/web && npm ci --no-audit --no-fund)
[ "${1:-}" = --no-tests ] && exit 0
ctest --test-dir build-web --output-on-failure
echo "The page: build-web/velmora.html ($(stat -c %s build-web/velmora.html) bytes)"
