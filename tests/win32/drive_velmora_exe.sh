#!/usr/bin/env bash
# Drives the real Velmora.exe under Wine on an X server, as a user would, with the
# mouse and the keyboard: the defaults and the focus cycle, the three verdicts
# with their pictures, Enter in a field starting nothing and on a focused button
# pressing it, a verdict that leaves nothing on
# show, the warning of a calculation that cannot be made and the program carrying
# on after it, a tooltip, the French decimal comma under a French locale, and
# Quitter ending the program with status 0. Field texts are read back through
# the clipboard (Ctrl+A, Ctrl+C), pictures compared pixel for pixel with their
# drawings.
# Usage: drive_velmora_exe.sh WINE_RUN WINE_PREFIX VELMORA_EXE PICTURES_DIR SCREENSHOT.png
# Without a display it starts itself again under xvfb-run.
set -euo pipefail

wine_run=$1 prefix=$2 velmora=$3 pictures=$4 screenshot=$5

source "$(dirname "$0")/../x_window.sh"
rerun_on_own_x_server 800x600x24 "$0" "$@"

work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  # Wine's helper processes belong to this display: none may outlive it.
  stop_wine
  rm -rf "$work"
}
trap cleanup EXIT
# Ends this prefix's Wine session and waits until it is gone.
stop_wine() {
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
}
pass() { echo "ok: $*"; }
# A Wine session left from another display would serve this one's windows there.
stop_wine

title='^Velmora V1\.0$'
design_width=317
design_height=256

# Starts the program under the given locale and finds its window and client area.
start() {
  LC_ALL=$1 "$wine_run" "$prefix" "$velmora" &
  pid=$!
  window=$(wait_for_window "$title" 150) || fail "the Velmora window did not appear"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # No window manager: Wine draws the frame itself, as wide on the left, the
  # right and the bottom; the caption takes the rest above the client area.
  [ "$WIDTH" -gt "$design_width" ] || fail "the window is $WIDTH pixels wide, less than its client area"
  border=$(( (WIDTH - design_width) / 2 ))
  client_x=$(( X + border ))
  client_y=$(( Y + HEIGHT - design_height - border ))
  point 300 10
}

point() { xdotool mousemove $(( client_x + $1 )) $(( client_y + $2 )); sleep 0.1; }
click() { point "$1" "$2"; xdotool click 1; sleep 0.2; }
key() { xdotool key "$@"; sleep 0.2; }
# Keys go to the window under the pointer: it stays over the window.
type_text() { xdotool type --delay 30 "$1"; sleep 0.1; }
replace_text() { click "$1" "$2"; key ctrl+a; type_text "$3"; }

# The clipboard is first given a text no field holds, so that copying an empty
# field (which leaves the clipboard as it was) reads as empty.
copy_focused() {
  printf '<empty>' | xclip -selection clipboard -i >/dev/null 2>&1
  sleep 0.2
  key ctrl+a ctrl+c
  local copied
  copied=$(xclip -o -selection clipboard 2>/dev/null || true)
  [ "$copied" = "<empty>" ] && copied=""
  printf '%s' "$copied"
}
read_field() { click "$1" "$2"; copy_focused; }
expect_text() {
  [ "$2" = "$3" ] || fail "$1 holds \"$2\", expected \"$3\""
}

# Centres of the controls in the client area at 96 DPI.
TAMB="64 33"; PTH="72 57"; RTHJAIR="92 113"; RTHJCASE="92 145"; TMAX="224 113"
AFFICH="160 204"; COMMAND1="68 236"; OUTPUT="264 236"; LBL11="98 30"

# Which verdict pictures are on show: each place is compared with the drawing,
# laid on the window's background, and with the bare background.
declare -A picture_box=([Good]="168 160" [Bof]="216 160" [Bad]="264 152")
declare -A picture_file=([Good]=handshake-32.xpm [Bof]=warning-32.xpm [Bad]=match-32.xpm)
expect_pictures() {
  local shown=$1 name left top drawing background differing
  import -window root "$work/screen.png"
  background=$(convert "$work/screen.png" -format "%[pixel:p{$((client_x + 300)),$((client_y + 5))}]" info:)
  for name in Good Bof Bad; do
    read -r left top <<<"${picture_box[$name]}"
    convert "$work/screen.png" -crop "32x32+$((client_x + left))+$((client_y + top))" +repage "$work/$name.png"
    if [ "$name" = "$shown" ]; then
      drawing="$work/$name-drawing.png"
      convert "$pictures/${picture_file[$name]}" -background "$background" -flatten "$drawing"
    else
      drawing="$work/$name-hidden.png"
      convert -size 32x32 "xc:$background" "$drawing"
    fi
    differing=$(compare -metric AE "$work/$name.png" "$drawing" null: 2>&1 || true)
    [ "$differing" = "0" ] || fail "picture $name: $differing pixels differ from what should be on show ($shown)"
  done
}

calculate() {
  replace_text $PTH "$1"; replace_text $RTHJAIR "$2"; replace_text $RTHJCASE "$3"
  replace_text $TMAX "$4"
  click $COMMAND1
  sleep 0.3
}

start C

# Focus starts in Tamb, and Tab follows Tamb, Pth, Rthjair, Rthjcase, Affich,
# Command1, Output, Tmax and back to Tamb. A field entered with Tab has its text
# selected, so typing replaces it.
expect_text "Tamb at start (with the focus)" "$(copy_focused)" "25"
key Tab; type_text 2
key Tab; type_text 62
key Tab; type_text 5
key Tab; type_text x
key Tab Tab Tab
expect_text "Tmax at start (after Tab from Affich, Command1 and Output)" "$(copy_focused)" "200"
key Tab
expect_text "the field after Tmax" "$(copy_focused)" "25"
expect_text Pth "$(read_field $PTH)" "2"
expect_text Rthjair "$(read_field $RTHJAIR)" "62"
expect_text Rthjcase "$(read_field $RTHJCASE)" "5"
expect_text "Affich (Tab moves on, it inserts nothing)" "$(read_field $AFFICH)" "x"
expect_pictures none
pass "defaults, focus start and the Tab cycle"

# Five Tabs from Tamb reach Command1; Space presses it.
click $TAMB
key Tab Tab Tab Tab Tab space
sleep 0.3
expect_text "Affich after a junction below its maximum" "$(read_field $AFFICH)" \
  "Montage sans dissipateur possible: Tj=149°C"
expect_pictures Good
pass "Good: sentence and handshake"

calculate 10 62 5 150
point 300 10
import -window "$window" "$screenshot"
expect_text "Affich after a heatsink verdict" "$(read_field $AFFICH)" \
  "Radiateur avec pâte thermique et RTHrad-air <6.5°C/W"
expect_pictures Bof
pass "Bof: sentence and warning triangle; screenshot in $screenshot"

calculate 30 62 5 150
expect_text "Affich after a hopeless case" "$(read_field $AFFICH)" \
  "Changez de boitier ou de composant !!"
expect_pictures Bad
pass "Bad: sentence and burning match"

# Tj equal to Tmax: no verdict, nothing on show.
calculate 1 175 5 200
expect_text "Affich after no verdict" "$(read_field $AFFICH)" ""
expect_pictures none
pass "None: Affich emptied, pictures hidden"

# Enter and Escape in a field start nothing.
replace_text $PTH 2; replace_text $RTHJAIR 62
key Return Escape
expect_text "Affich after Enter in a field" "$(read_field $AFFICH)" ""
expect_pictures none
pass "Enter and Escape in a field do nothing"

# Enter on a focused "Faire le calcul" presses it, as on any focused button.
click $RTHJCASE
key Tab Tab
key Return
expect_text "Affich after Enter on Faire le calcul" "$(read_field $AFFICH)" \
  "Montage sans dissipateur possible: Tj=149°C"
expect_pictures Good
pass "Enter on a focused Faire le calcul"

# A power of 0 cannot divide: the warning shows, nothing of the verdict before it
# stays, the fields keep what was typed and the program carries on.
calculate 10 62 5 150
replace_text $PTH 0
click $COMMAND1
box=""
for _ in $(seq 50); do
  box=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | grep -vx "$window" | head -n 1) && [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no warning box after a calculation with a power of 0"
# Wine's message box cannot copy its text: its French words are checked by the
# window description's tests; here, that the box is the program's own.
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove $(( X + WIDTH / 2 )) $(( Y + HEIGHT / 3 )); sleep 0.2
key Return
sleep 0.3
xdotool search --onlyvisible --name "$title" 2>/dev/null | grep -qvx "$window" && fail "the warning box is still open"
kill -0 "$pid" 2>/dev/null || fail "Velmora ended after the warning"
expect_text "Affich after the warning" "$(read_field $AFFICH)" ""
expect_pictures none
expect_text "Pth after the warning" "$(read_field $PTH)" "0"
calculate 10 62 5 150
expect_pictures Bof
pass "warning of a division by zero, the program carries on"

# A tooltip shows over "Faire le calcul", none over a label without one.
other_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | grep -vx "$window" | sort; }
point 300 10; sleep 1
before=$(other_windows)
point $LBL11; sleep 1.5
[ "$(other_windows)" = "$before" ] || fail "a tooltip showed over a label without one"
point $COMMAND1; sleep 1.5
[ "$(other_windows)" != "$before" ] || fail "no tooltip showed over Faire le calcul"
point 300 10; sleep 0.3
pass "tooltip of Faire le calcul"

# Ends the program by a click on Quitter, or with "enter" by Enter on it,
# reached with Tab from Affich.
quit() {
  if [ "${1:-}" = enter ]; then
    click $AFFICH
    key Tab Tab Return
  else
    click $OUTPUT
  fi
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "Velmora is still running after Quitter"
  local status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "Velmora ended with status $status"
}
quit
pass "Quitter ends the program with status 0"

# Under a French locale the verdict writes a decimal comma; the fields still
# read the period.
start fr_FR.UTF-8
calculate 10 62 5 150
expect_text "Affich under a French locale" "$(read_field $AFFICH)" \
  "Radiateur avec pâte thermique et RTHrad-air <6,5°C/W"
pass "French decimal separator"
quit enter
pass "Enter on a focused Quitter ends the program with status 0"
echo "PASS: Velmora.exe under Wine"
