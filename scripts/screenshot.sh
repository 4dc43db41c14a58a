#!/usr/bin/env bash
# Makes docs/velmora.png from the real program under Xvfb, with a heatsink verdict on show.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_missing_packages "${VELMORA_RUN_PACKAGES[@]}" "${VELMORA_SCREEN_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target velmora
mkdir -p docs
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb tests/qt/drive_velmora.sh build/velmora docs/velmora.png
