#!/usr/bin/env bash
# Makes docs/velmora.png from the real program under Xvfb, docs/velmora-windows.png
# from the real Velmora.exe under Wine and docs/velmora-web.png from velmora.html in
# headless Chromium, each with a heatsink verdict on show; and docs/velmora-analyse.png,
# the page's analysis of a part with a margin.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_missing_packages "${VELMORA_RUN_PACKAGES[@]}" "${VELMORA_SCREEN_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target velmora
mkdir -p docs
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb tests/qt/drive_velmora.sh build/velmora docs/velmora.png

# The Windows program, under Wine, with the same verdict on show.
install_missing_packages "${VELMORA_WINDOWS_PACKAGES[@]}"
ensure_locale fr_FR.UTF-8
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release
cmake --build build-windows --target velmora
tests/win32/drive_velmora_exe.sh "$PWD/cmake/wine-run.sh" "$PWD/build-windows/wine" \
  "$PWD/build-windows/Velmora.exe" "$PWD/resources/pictures" docs/velmora-windows.png

# The browser page, in headless Chromium, with the same verdict on show.
bash scripts/web.sh
node tests/web/screenshot.mjs build-web/velmora.html docs/velmora-web.png
node tests/web/analysis_screenshot.mjs build-web/velmora.html docs/velmora-analyse.png
