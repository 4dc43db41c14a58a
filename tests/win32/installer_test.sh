#!/usr/bin/env bash
# Makes the NSIS installer with the build's CPack configuration and uses it as a
# Windows user would, in a Wine prefix of its own as fresh as a new machine:
# silent install, the program, its shortcut and its entry among the installed
# programs present, the installed program starting and ending with Quitter and
# velmora-check answering;
# silent uninstall, and all of it gone.
# Usage: installer_test.sh CPACK CPACK_CONFIG WORK_DIR WINE_RUN VERSION
# Without a display it starts itself again under xvfb-run.
set -euo pipefail
cpack=$1 config=$2 work=$3 wine_run=$4 version=$5

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi

# Ends this prefix's Wine session and waits until it is gone.
stop_wine() {
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
}
source "$(dirname "$0")/../x_window.sh"
prefix=$work/wine
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  stop_wine
}
trap cleanup EXIT

rm -rf "$work"
mkdir -p "$work"
"$cpack" -G NSIS --config "$config" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not make the installer"; }
setup=$work/package/velmora-$version-win64-setup.exe
[ -f "$setup" ] || fail "no installer $setup"

wine() { "$wine_run" "$prefix" "$@"; }
drive_c=$prefix/drive_c
program="$drive_c/Program Files/Velmora/Velmora.exe"
checker="$drive_c/Program Files/Velmora/velmora-check.exe"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velmora/Velmora.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora'
registry_value() { wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p"; }

wine "$setup" /S
WINEPREFIX=$prefix wineserver -w
[ -f "$program" ] || fail "the installer did not put Velmora.exe in Program Files"
[ -f "$shortcut" ] || fail "the installer made no Start-menu shortcut"
[ "$(registry_value DisplayVersion)" = "$version" ] || fail "the installed programs list no Velmora $version"
[ "$(registry_value DisplayIcon)" = 'C:\Program Files\Velmora\Velmora.exe' ] ||
  fail "the installed programs show no icon for Velmora: $(registry_value DisplayIcon)"
echo "ok: silent install, program, shortcut, entry with version and icon"

# The installed program starts; Quitter ends it with status 0.
wine "C:\\Program Files\\Velmora\\Velmora.exe" &
pid=$!
window=$(wait_for_window '^Velmora V1\.0$' 150) || fail "the installed Velmora did not open its window"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
border=$(( (WIDTH - 317) / 2 ))
xdotool mousemove $(( X + border + 264 )) $(( Y + HEIGHT - border - 256 + 236 )) click 1
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the installed Velmora ended with status $status"
echo "ok: the installed program starts and ends with Quitter"

[ "$(wine "C:\\Program Files\\Velmora\\velmora-check.exe" --version | tr -d '\r')" = "velmora-check $version" ] ||
  fail "the installed velmora-check does not answer --version"
echo "ok: the installed velmora-check runs"

wine "C:\\Program Files\\Velmora\\Uninstall.exe" /S
# The uninstaller runs on from a copy of itself: wait for every process to end.
WINEPREFIX=$prefix wineserver -w
[ ! -e "$program" ] || fail "Velmora.exe is still there after the uninstall"
[ ! -e "$checker" ] || fail "velmora-check.exe is still there after the uninstall"
[ ! -e "$shortcut" ] || fail "the shortcut is still there after the uninstall"
[ -z "$(registry_value DisplayVersion)" ] || fail "Velmora is still listed among the installed programs"
echo "PASS: the installer installs and uninstalls silently"
