#!/usr/bin/env bash
# Runs the real program on a private D-Bus session with its accessibility bus
# and an X server, and reads it over AT-SPI as a screen reader would
# (accessibility_probe.py).
# Usage: accessibility_test.sh VELMORA_EXECUTABLE
# It starts itself again under xvfb-run and dbus-run-session.
set -euo pipefail

velmora=$1
here=$(cd "$(dirname "$0")" && pwd)

source "$(dirname "$0")/../x_window.sh"
rerun_on_own_x_server 640x480x24 "$0" "$@"
if [ -z "${VELMORA_OWN_SESSION_BUS:-}" ]; then
  VELMORA_OWN_SESSION_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$velmora" &
pid=$!
trap 'kill "$pid" "$launcher" 2>/dev/null || true' EXIT

window=$(wait_for_window '^Velmora V1\.0$' 100) || fail "the Velmora window did not appear"

# Debian's pyatspi belongs to the system's Python, whatever python3 comes first.
timeout 60 /usr/bin/python3 "$here/accessibility_probe.py" "$window"
