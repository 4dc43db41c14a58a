#!/usr/bin/env bash
# Velmora.exe is a single file that any 64-bit Windows starts: a GUI program of
# at most 1 MiB, linked statically, whose imports are DLLs that every Windows has,
# and whose manifest names the project's version.
# Usage: check_velmora_exe.sh OBJDUMP VELMORA_EXE VERSION
set -euo pipefail
objdump=$1 exe=$2 version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

size=$(stat -c %s "$exe")
[ "$size" -le $((1024 * 1024)) ] || fail "Velmora.exe is $size bytes, more than 1 MiB"

headers=$("$objdump" -p "$exe")
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "Velmora.exe is not a Windows GUI program"

# DLLs of Windows itself, present on every installation since Windows 7.
system_dlls='^(kernel32|user32|gdi32|comctl32|ole32|oleaut32|oleacc|advapi32|shell32|msvcrt|uxtheme|msimg32)\.dll$'
mapfile -t imports < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
[ "${#imports[@]}" -gt 0 ] || fail "no import found: objdump's output has changed"
for dll in "${imports[@]}"; do
  lower=${dll,,}
  [[ "$lower" =~ $system_dlls ]] || fail "Velmora.exe needs $dll, which Windows does not have"
done

# The manifest is kept in the resources as the UTF-8 text it is written in.
identity=$(strings -a "$exe" | grep -o '<assemblyIdentity type="win32" name="Velmora" [^>]*>') ||
  fail "Velmora.exe holds no manifest naming Velmora"
[[ "$identity" == *" version=\"$version.0\""* ]] ||
  fail "the manifest does not give the version $version.0: $identity"

echo "PASS: Velmora.exe, $size bytes, imports ${imports[*]}, manifest of version $version.0"
