#!/usr/bin/env bash
# Runs a Windows program under Wine in a private prefix, made on first use:
#   wine-run.sh PREFIX [--again-after-loader-fault] PROGRAM.exe [ARGUMENT...]
# The prefix never touches the user's ~/.wine. It is made without any prompt (no
# Mono or Gecko installer), with Wine's own fonts ("MS Sans Serif" is then the
# bitmap face with the metrics of Windows), and with windows left unmanaged, so
# that a hidden window does not wait for a window manager that is not there.
set -euo pipefail

prefix=$1
shift
again_after_loader_fault=false
if [ "${1:-}" = --again-after-loader-fault ]; then
  again_after_loader_fault=true
  shift
fi
export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

make_prefix() {
  local fonts=/usr/share/wine/fonts
  wineboot --init >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  # Debian's Wine does not load the fonts it ships from their own folder.
  cp "$fonts"/* "$prefix/drive_c/windows/Fonts/"
  wineserver --wait
  touch "$prefix/.velmora-ready"
}

mkdir -p "$(dirname "$prefix")"
# Tests start in parallel: one at a time makes the prefix, or starts its Wine
# server, and the others wait for it. The server stays a while after the last
# program has ended, so that it is there for the next test rather than going
# away while the next one connects to it; it then ends by itself.
exec 9>"$prefix.lock"
flock 9
[ -e "$prefix/.velmora-ready" ] || make_prefix
if wineserver --persistent=15 </dev/null >/dev/null 2>&1; then
  # A new server: the first program under it starts Wine's own background
  # processes (its services, and the desktop once a program asks for a window),
  # which live as long as the server. Started by a test, they would hold that
  # test's output open until then, and a Ctrl+C typed in a test's terminal would
  # reach them. They are started here, on no output, in a session of their own:
  # rundll32 makes a window, which starts the desktop (GetDesktopWindow takes no
  # argument, so the ones rundll32 passes are ignored).
  setsid wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
fi
flock -u 9
exec 9>&-

$again_after_loader_fault || exec wine "$@"
# A unit test program may run twice, and is, when Wine rather than the program
# failed:
# - now and then, as the process ends after the program has ended well, Wine's
#   loader fails an assertion of the C library's ("Inconsistency detected by
#   ld.so: dl-fini.c") and the process exits with 127, which no program of ours
#   returns;
# - rarely, on a busy machine, the process fails before the program starts, with
#   nothing written at all, where a test program always writes its first line.
# Its output is kept in files until it has ended, so that it can be told apart.
output=$(mktemp) errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
run_once() {
  status=0
  wine "$@" >"$output" 2>"$errors" || status=$?
}
run_once "$@"
if [ "$status" -eq 127 ] || { [ "$status" -ne 0 ] && [ ! -s "$output" ] && [ ! -s "$errors" ]; }; then
  echo "wine-run.sh: Wine failed (exit status $status) around the program: it runs once more" >&2
  run_once "$@"
fi
cat "$output"
cat "$errors" >&2
exit "$status"
