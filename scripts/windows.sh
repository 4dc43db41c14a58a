#!/usr/bin/env bash
# Installs what is missing, cross-builds Velmora.exe and the tests with MinGW-w64
# (warnings as errors), runs every test under Wine (the core's suites, the
# executable's imports and size, the program driven on Xvfb, the installer), and
# makes the zip and the installer in build-windows/, with velmora.html when
# VELMORA_WEB_PAGE names it (scripts/web.sh makes it).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_missing_packages "${VELMORA_WINDOWS_PACKAGES[@]}"
ensure_locale fr_FR.UTF-8

cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVELMORA_WERROR=ON -DBUILD_TESTING=ON \
  -DVELMORA_WEB_PAGE="${VELMORA_WEB_PAGE:-}"
cmake --build build-windows
ctest --test-dir build-windows --output-on-failure --parallel 2
(cd build-windows && cpack)
echo "Windows packages: $(ls build-windows/velmora-*-win64*)"
