#!/usr/bin/env bash
# Runs the screen reader test: Orca on a virtual X server, in a D-Bus session and
# an accessibility bus of their own, speaking through speech-dispatcher into a
# file (its generic module, libao's null audio driver), all in a scratch home.
# Everything started here is stopped on the way out.
#
# usage: screen_reader.sh NODE TEST.mjs BROWSER VELMORA_HTML
set -euo pipefail
node=$1 test=$2 browser=$3 page=$4
scratch=$(mktemp -d /tmp/velmora-orca.XXXXXX)
started=()
stop() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap stop EXIT

export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_RUNTIME_DIR=$scratch/run
export XDG_DATA_HOME=$scratch/home/.local/share LANG=fr_FR.UTF-8 LANGUAGE=fr
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
spoken=$scratch/spoken.txt
: >"$spoken"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
DefaultLanguage "fr"
AudioOutputMethod "libao"
CONF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/file.conf" <<CONF
GenericExecuteSynth "echo \'\$DATA\' >> $spoken"
GenericLanguage "fr" "fr" "utf-8"
GenericStripPunctChars ""
AddVoice "fr" "MALE1" "fr"
DefaultVoice "fr"
CONF
echo "default_driver=null" >"$HOME/.libao"

# The X server names its display once it listens.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
started+=($!)
for _ in $(seq 150); do [ -s "$scratch/display" ] && break; sleep 0.2; done
DISPLAY=:$(cat "$scratch/display")
export DISPLAY
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
started+=($!)
sleep 1
orca --replace >"$scratch/orca.log" 2>&1 &
started+=($!)
# Orca says it has started before it reads anything.
for _ in $(seq 100); do grep -q . "$spoken" && break; sleep 0.2; done
grep -q . "$spoken" || { echo "Orca did not start:"; cat "$scratch/orca.log"; exit 1; }
"$node" "$test" "$browser" "$page" "$spoken"
