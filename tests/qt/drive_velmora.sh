#!/usr/bin/env bash
# Drives the real program on an X server, as a user would: types a calculation
# that needs a heatsink, clicks "Faire le calcul", saves a screenshot, checks that
# the warning triangle is on show, clicks "Quitter" and checks the exit status;
# then, started again, does the same from the keyboard, Enter pressing the
# focused button.
# Usage: drive_velmora.sh VELMORA_EXECUTABLE SCREENSHOT.png
# Without a display it starts itself again under xvfb-run.
set -euo pipefail

velmora=$1
screenshot=$2

source "$(dirname "$0")/../x_window.sh"
rerun_on_own_x_server 640x480x24 "$0" "$@"

start() {
  "$velmora" &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  window=$(wait_for_window '^Velmora V1\.0$' 100) || fail "the Velmora window did not appear"
  sleep 0.3
}

# Client coordinates of the controls' centres; there is no window manager, so
# the window has no frame.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.1; }
type_into() { click "$1" "$2"; xdotool key --window "$window" ctrl+a; xdotool type --delay 20 "$3"; }
key() { xdotool key "$@"; sleep 0.3; }

type_heatsink_case() {
  type_into 72 57 "10"      # Pth
  type_into 92 113 "62"     # Rthjair
  type_into 224 113 "150"   # Tmax
  type_into 92 145 "5"      # Rthjcase
}

expect_warning_triangle() {
  import -window "$window" "$1"
  local red
  red=$(convert "$1" -crop 32x32+216+160 +repage -fill black +opaque '#FF0000' \
        -fill white -opaque '#FF0000' -format '%[fx:round(mean*1024)]' info:)
  [ "$red" -gt 100 ] || fail "the warning triangle is not on show ($red red pixels in its place)"
}

expect_exit() {
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "Velmora is still running after Quitter"
  trap - EXIT
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "Velmora ended with status $status"
}

start
type_heatsink_case
click 68 236              # Faire le calcul
sleep 0.5
expect_warning_triangle "$screenshot"
click 264 236             # Quitter
expect_exit
echo "ok: Bof verdict shown by a click, screenshot in $screenshot, exit status 0"

# From Rthjcase, Tab reaches Affich, then "Faire le calcul", then "Quitter".
start
type_heatsink_case
key Tab Tab Return
expect_warning_triangle "$(dirname "$screenshot")/velmora-enter.png"
key Tab Return
expect_exit
echo "PASS: Bof verdict by a click and by Enter on Faire le calcul; Quitter by a click and by Enter"
