#!/usr/bin/env bash
# Shows each verdict picture of the real program on an X server at the scale
# factors of today's screens, 1, 1.5, 2 and 3, and checks on the screen that each
# is enlarged as pixel art should be: only the drawing's palette colours and the
# window's background in the picture's square, and as many drawn pixels as the
# 32 x 32 drawing has, times the factor squared. A smoothed picture shows blended
# colours; one left at 32 device pixels covers too little.
# Usage: scaled_pictures_test.sh VELMORA_EXECUTABLE PICTURES_DIR SCREENSHOT_DIR
# Without a display it starts itself again under xvfb-run.
set -euo pipefail

velmora=$1
pictures=$2
screenshots=$3

source "$(dirname "$0")/../x_window.sh"
rerun_on_own_x_server 1280x1024x24 "$0" "$@"

mkdir -p "$screenshots"

# The standard 16-colour palette the drawings are made of.
palette="#000000 #800000 #008000 #808000 #000080 #800080 #008080 #808080
         #C0C0C0 #FF0000 #00FF00 #FFFF00 #0000FF #FF00FF #00FFFF #FFFFFF"

# Each verdict with the power that gives it (Tamb 25, Rthjair 62, Rthjcase 5,
# Tmax 150), its drawing, and its picture's place in the window, in window units.
verdicts=(
  "Good 2 handshake-32.xpm 168 160"
  "Bof 10 warning-32.xpm 216 160"
  "Bad 30 match-32.xpm 264 152"
)

# Window units to screen pixels.
scaled() { awk -v v="$1" -v f="$factor" 'BEGIN { printf "%d", v * f + 0.5 }'; }

colours_of() { convert "$1" -depth 8 -unique-colors txt:- | awk 'NR > 1 { print $3 }'; }

opaque_pixels() { convert "$1" -alpha extract -format '%[fx:round(mean * w * h)]' info:; }

for factor in 1 1.5 2 3; do
  QT_SCALE_FACTOR=$factor "$velmora" &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  window=$(wait_for_window '^Velmora V1\.0$' 100) || fail "the Velmora window did not appear at scale $factor"
  sleep 0.3

  click() { xdotool mousemove --window "$window" "$(scaled "$1")" "$(scaled "$2")" click 1; sleep 0.1; }
  type_into() { click "$1" "$2"; xdotool key --window "$window" ctrl+a; xdotool type --delay 10 "$3"; }
  type_into 92 113 "62"    # Rthjair
  type_into 92 145 "5"     # Rthjcase
  type_into 224 113 "150"  # Tmax

  for verdict in "${verdicts[@]}"; do
    read -r name power drawing left top <<<"$verdict"
    type_into 72 57 "$power"  # Pth
    click 68 236              # Faire le calcul
    sleep 0.4
    import -window "$window" "$screenshots/$name-window-x$factor.png"
    shot="$screenshots/$name-x$factor.png"
    side=$(scaled 32)
    convert "$screenshots/$name-window-x$factor.png" \
      -crop "${side}x${side}+$(scaled "$left")+$(scaled "$top")" +repage "$shot"

    # The window's background shows through the drawing's transparent corners.
    background=$(convert "$shot" -depth 8 -format '#%[hex:p{0,0}]' info:)
    allowed="$palette $background"
    strays=()
    while read -r colour; do
      [[ " ${allowed//$'\n'/ } " == *" ${colour:0:7} "* ]] || strays+=("$colour")
    done < <(colours_of "$shot")
    count=$(colours_of "$shot" | wc -l)
    echo "scale $factor, $name: $count colours in the picture's square"
    [ ${#strays[@]} -eq 0 ] ||
      fail "at scale $factor the $name picture is blurred: ${#strays[@]} colours outside its palette (${strays[*]:0:5} ...), see $shot"

    drawn=$(convert "$shot" -fill black +opaque "$background" -fill white -opaque "$background" \
      -negate -format '%[fx:round(mean * w * h)]' info:)
    expected=$(awk -v n="$(opaque_pixels "$pictures/$drawing")" -v f="$factor" 'BEGIN { printf "%d", n * f * f }')
    awk -v d="$drawn" -v e="$expected" 'BEGIN { exit !(d > 0.95 * e && d < 1.05 * e) }' ||
      fail "at scale $factor the $name picture covers $drawn pixels, not about $expected: not shown at its size"
  done

  kill "$pid"
  wait "$pid" 2>/dev/null || true
  trap - EXIT
done
echo "PASS: the verdict pictures stay pixel art at scales 1, 1.5, 2 and 3"
