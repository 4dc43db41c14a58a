#!/usr/bin/env bash
# Runs a Windows program under Wine in a private prefix, made on first use:
#   wine-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
# The prefix never touches the user's ~/.wine. It is made without any prompt (no
# Mono or Gecko installer), with Wine's own fonts ("MS Sans Serif" is then the
# bitmap face with the metrics of Windows), and with windows left unmanaged, so
# that a hidden window does not wait for a window manager that is not there.
set -euo pipefail

prefix=$1
shift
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

if [ ! -e "$prefix/.velmora-ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  # Tests start in parallel: one of them makes the prefix, the others wait for it.
  exec 9>"$prefix.lock"
  flock 9
  [ -e "$prefix/.velmora-ready" ] || make_prefix
  flock -u 9
  exec 9>&-
fi

# Tests run one after another, each a new Wine process: a server that stays a
# while after the last one has ended is there for the next, rather than going
# away while the next connects to it. It ends by itself, or already serves.
wineserver --persistent=15 2>/dev/null || true

exec wine "$@"
