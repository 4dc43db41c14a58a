#!/usr/bin/env bash
# Makes the NSIS installer with the build's CPack configuration and uses it as a
# Windows user would, in a Wine prefix of its own as fresh as a new machine:
# silent install, the program, its French shortcuts, its read-me as Windows text
# and its entry among the installed programs present with the values and types
# that Windows' Settings read, the installed program starting and ending with
# Quitter and velmora-check answering;
# silent uninstall, and all of it gone: files, folders, shortcuts, registry keys.
# Usage: installer_test.sh CPACK CPACK_CONFIG WORK_DIR WINE_RUN VERSION README
# README is the read-me's source in the tree. Without a display it starts itself
# again under xvfb-run.
set -euo pipefail
cpack=$1 config=$2 work=$3 wine_run=$4 version=$5 readme=$6

source "$(dirname "$0")/../x_window.sh"
rerun_on_own_x_server 800x600x24 "$0" "$@"

# Ends this prefix's Wine session and waits until it is gone.
stop_wine() {
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
}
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
folder="$drive_c/Program Files/Velmora"
program="$folder/Velmora.exe"
checker="$folder/velmora-check.exe"
menu_folder="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velmora"
shortcut="$menu_folder/Velmora.lnk"
uninstall_shortcut="$menu_folder/Désinstaller Velmora.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora'
# "TYPE VALUE" of a value of the entry among the installed programs, or nothing.
registry_entry() {
  { wine reg query "$uninstall_key" /v "$1" 2>/dev/null || true; } | tr -d '\r' |
    sed -n "s/^ *$1 *\(REG_[A-Z_]*\) *\(.*\)\$/\1 \2/p"
}
registry_value() { registry_entry "$1" | sed -n 's/^REG_SZ //p'; }
expect_entry() {
  local found
  found=$(registry_entry "$1")
  [ "$found" = "$2" ] || fail "the installed programs' entry has $1 = '$found', not '$2'"
}
key_exists() { wine reg query "$1" >/dev/null 2>&1; }

wine "$setup" /S
WINEPREFIX=$prefix wineserver -w
[ -f "$program" ] || fail "the installer did not put Velmora.exe in Program Files"
[ -f "$shortcut" ] || fail "the installer made no Start-menu shortcut"
[ "$(registry_value DisplayVersion)" = "$version" ] || fail "the installed programs list no Velmora $version"
[ "$(registry_value DisplayIcon)" = 'C:\Program Files\Velmora\Velmora.exe' ] ||
  fail "the installed programs show no icon for Velmora: $(registry_value DisplayIcon)"
echo "ok: silent install, program, shortcut, entry with version and icon"

# What Settings and the Control Panel read, of the types they read it as: flags
# are numbers (text is not taken as 1), the size a number of kilobytes.
expect_entry InstallLocation 'REG_SZ C:\Program Files\Velmora'
expect_entry UninstallString 'REG_SZ "C:\Program Files\Velmora\Uninstall.exe"'
expect_entry QuietUninstallString 'REG_SZ "C:\Program Files\Velmora\Uninstall.exe" /S'
expect_entry NoModify 'REG_DWORD 0x1'
expect_entry NoRepair 'REG_DWORD 0x1'
size=$(registry_entry EstimatedSize)
[[ $size =~ ^REG_DWORD\ (0x[0-9a-fA-F]+)$ ]] || fail "EstimatedSize is '$size', not a number"
estimated_kb=$(( BASH_REMATCH[1] ))
installed_kb=$(( ($(find "$folder" -type f -printf '%s+')0 + 1023) / 1024 ))
file_count=$(find "$folder" -type f | wc -l)
# Each file may be rounded to a kilobyte of its own.
(( estimated_kb >= installed_kb - file_count && estimated_kb <= installed_kb + file_count )) ||
  fail "EstimatedSize says $estimated_kb KB, the installed files take $installed_kb KB"
echo "ok: the entry gives the folder, a silent uninstall, no repair or change, and $estimated_kb KB"

[ -f "$uninstall_shortcut" ] || fail "no French uninstall shortcut: $(ls "$menu_folder")"
strings -a "$uninstall_shortcut" | grep -Fqx 'C:\Program Files\Velmora\Uninstall.exe' ||
  fail "the uninstall shortcut does not start Uninstall.exe"
[ ! -e "$menu_folder/Uninstall.lnk" ] || fail "an English Uninstall shortcut is in the French menu"
echo "ok: the Start menu holds Velmora and Désinstaller Velmora"

# The read-me as Windows text: UTF-8 with a byte-order mark and CRLF line ends,
# and otherwise the same text as in the tree.
installed_readme="$folder/LISEZMOI.txt"
[ -f "$installed_readme" ] || fail "no LISEZMOI.txt in the installation folder"
[ "$(head -c 3 "$installed_readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  fail "LISEZMOI.txt does not start with a UTF-8 byte-order mark"
python3 - "$installed_readme" <<'CHECK' || fail "LISEZMOI.txt has a line that does not end with CRLF"
import re, sys
text = open(sys.argv[1], "rb").read()
sys.exit(0 if text.endswith(b"\r\n") and not re.search(rb"\r(?!\n)|(?<!\r)\n", text) else 1)
CHECK
cmp -s <(tail -c +4 "$installed_readme" | tr -d '\r') "$readme" ||
  fail "the installed LISEZMOI.txt says something else than the tree's"
echo "ok: LISEZMOI.txt is Windows text with a byte-order mark"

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
[ ! -e "$uninstall_shortcut" ] || fail "the uninstall shortcut is still there after the uninstall"
[ -z "$(registry_value DisplayVersion)" ] || fail "Velmora is still listed among the installed programs"
! key_exists "$uninstall_key" || fail "the uninstall leaves the key $uninstall_key"
! key_exists 'HKLM\Software\Velmora' || fail "the uninstall leaves the key HKLM\Software\Velmora"
[ ! -e "$folder" ] || fail "the uninstall leaves the folder Program Files\Velmora: $(ls -A "$folder")"
[ ! -e "$menu_folder" ] || fail "the uninstall leaves the Start-menu folder Velmora: $(ls -A "$menu_folder")"
echo "PASS: the installer installs and uninstalls silently"
