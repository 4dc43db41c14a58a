#!/usr/bin/env bash
# Starts the real program under a Wayland compositor (Weston, headless, drawing
# into memory at scale 2 as on a high-DPI screen), with no X server at all, and
# takes its picture. Checks that the program talks Wayland itself: its
# top-level window carries the title and the application id that ties it to the
# desktop entry and icon, it draws at the output's scale instead of being
# enlarged, and the compositor shows the window with the snowflake in its title
# bar.
# Usage: wayland_test.sh VELMORA_EXECUTABLE SCREENSHOT.png CLIENT_WIDTH CLIENT_HEIGHT
set -euo pipefail

velmora=$1
screenshot=$2
client_width=$3
client_height=$4
scale=2
background=204060

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in weston weston-screenshooter convert; do
  command -v "$tool" >/dev/null || fail "$tool is missing: install the Debian packages weston and imagemagick"
done

# Wayland sockets live in a private runtime folder that only its owner may enter.
runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid="" velmora_pid=""
cleanup() {
  [ -n "$velmora_pid" ] && kill "$velmora_pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT

# A plain background and no panel, so that the window is all that is not
# background, and no fading in, so that the picture shows its real colours.
cat >"$runtime/weston.ini" <<EOF
[core]
idle-time=0
[shell]
background-color=0xff$background
panel-position=none
startup-animation=none
animation=none
EOF
# --debug lets any client take screenshots; the pixman renderer makes the
# headless output really draw.
XDG_RUNTIME_DIR=$runtime weston --config="$runtime/weston.ini" --backend=headless-backend.so \
  --use-pixman --width=640 --height=480 --scale=$scale --socket=velmora-test --debug \
  >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$runtime/velmora-test" ] && break; sleep 0.1; done
[ -S "$runtime/velmora-test" ] || { cat "$runtime/weston.log" >&2; fail "Weston did not start"; }

# The client's side of the conversation, as libwayland logs it.
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=velmora-test QT_QPA_PLATFORM=wayland \
  WAYLAND_DEBUG=client "$velmora" >"$runtime/velmora.log" 2>&1 &
velmora_pid=$!
said() { grep -qF -- "$1" "$runtime/velmora.log"; }
for _ in $(seq 100); do said ".attach(wl_buffer@" && break; sleep 0.1; done
kill -0 "$velmora_pid" 2>/dev/null || { tail -20 "$runtime/velmora.log" >&2; fail "Velmora ended under Wayland"; }
said ".attach(wl_buffer@" || fail "Velmora drew no window under Wayland"
said '.set_title("Velmora V1.0")' || fail "the window is not titled Velmora V1.0"
said '.set_app_id("org.velmora.Velmora")' || fail "the window does not name its desktop entry"
said ".set_buffer_scale($scale)" || fail "the window is not drawn at the output's scale $scale"

# The first frame may reach the screen a little after it is sent.
shots=$runtime/shots
mkdir -p "$shots"
window=""
for _ in $(seq 20); do
  sleep 0.3
  rm -f "$shots"/*.png
  (cd "$shots" && XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=velmora-test weston-screenshooter) ||
    fail "weston-screenshooter could not take the picture"
  shot=$(ls "$shots"/*.png)
  window=$(convert "$shot" -trim -format '%w %h' info:)
  [ "$window" != "$(convert "$shot" -format '%w %h' info:)" ] && break
done
cp "$shot" "$screenshot"

# The window with its title bar and borders, in screen pixels.
read -r width height <<<"$window"
[ "$width" -ge $((client_width * scale)) ] && [ "$width" -le $(((client_width + 40) * scale)) ] &&
  [ "$height" -ge $((client_height * scale)) ] && [ "$height" -le $(((client_height + 60) * scale)) ] ||
  fail "the window on screen is $width x $height pixels, not a $client_width x $client_height window at scale $scale (see $screenshot)"
cyan=$(convert "$screenshot" -fill black +opaque '#00FFFF' -fill white -opaque '#00FFFF' \
  -format '%[fx:round(mean * w * h)]' info:)
[ "$cyan" -gt 50 ] || fail "the snowflake is not in the window's title bar (see $screenshot)"
echo "PASS: a native Wayland window of $width x $height pixels at scale $scale, screenshot in $screenshot"
