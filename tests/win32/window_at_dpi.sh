#!/usr/bin/env bash
# Runs the window test program under Wine with the prefix set to 96, 120, 144
# and 192 dots per inch in turn, as a user sets the display's scale: each run
# must pass, and a label's text must grow with the DPI from one to the next.
# Usage: window_at_dpi.sh WINE_RUN WINE_PREFIX WINDOW_TEST.exe
# Without a display it starts itself again under xvfb-run.
set -euo pipefail

wine_run=$1 prefix=$2 test_program=$3

source "$(dirname "$0")/../x_window.sh"
rerun_on_own_x_server 800x600x24 "$0" "$@"

# Wine reads the DPI when its session starts: each change needs a new one.
stop_wine() {
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
}
trap stop_wine EXIT
stop_wine

previous_width=0
for dpi in 96 120 144 192; do
  "$wine_run" "$prefix" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$dpi" /f >/dev/null 2>&1 || fail "the prefix's DPI cannot be set to $dpi"
  stop_wine
  output=$("$wine_run" "$prefix" "$test_program" 2>&1 | tr -d '\r') || {
    printf '%s\n' "$output"
    fail "the window test at $dpi DPI"
  }
  printf '%s\n' "$output" | grep -E 'DPI|PASSED'
  grep -q "^label width at $dpi DPI" <<<"$output" || fail "the window was not made at $dpi DPI"
  width=$(sed -n 's/^label width at [0-9]* DPI: \([0-9]*\) pixels$/\1/p' <<<"$output")
  [ "$width" -gt "$previous_width" ] ||
    fail "a label is $width pixels wide at $dpi DPI, no wider than at the DPI before"
  previous_width=$width
  stop_wine
done
echo "PASS: the window at 96, 120, 144 and 192 DPI"
