#!/usr/bin/env bash
# Runs the real program from a terminal without any display: --help and
# --version answer and exit 0, a wrong option or argument exits 2 with a
# message, and Qt's own options still reach Qt.
# Usage: command_line_test.sh VELMORA_EXECUTABLE VERSION
set -uo pipefail

velmora=$1
# The version the build gives the program, its dots matched as dots.
version=${2//./\\.}
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0

# expect STATUS STDOUT_PATTERN STDERR_PATTERN ARGUMENT...
expect() {
  local status=$1 out_pattern=$2 err_pattern=$3
  shift 3
  local out err code
  out=$(timeout 10 "$velmora" "$@" 2>/tmp/velmora-stderr.$$)
  code=$?
  err=$(cat /tmp/velmora-stderr.$$)
  rm -f /tmp/velmora-stderr.$$
  if [ "$code" -ne "$status" ] || ! grep -Eq "$out_pattern" <<<"$out" || ! grep -Eq "$err_pattern" <<<"$err"; then
    echo "FAIL: velmora $* -> status $code, stdout «$out», stderr «$err»" >&2
    failures=$((failures + 1))
  fi
}

usage='^Utilisation : velmora \[options\]'
expect 0 "$usage" '^$' --help
expect 0 "$usage" '^$' -h
expect 0 "^Velmora $version\$" '^$' --version
expect 0 "^Velmora $version\$" '^$' -v
expect 0 "^Velmora $version\$" '^$' -platform offscreen -style=Fusion --version
expect 2 '^$' 'option inconnue « --couleur »' --couleur
expect 2 '^$' 'option inconnue « -x »' -x
expect 2 '^$' 'argument inattendu « fichier\.txt »' fichier.txt
expect 2 '^$' 'velmora --help' -platform

# Qt's own options reach Qt: with a platform that needs no display the window
# opens and runs until it is stopped, rather than the program refusing them.
timeout 2 "$velmora" -platform offscreen -style Fusion >/dev/null 2>&1
code=$?
if [ "$code" -ne 124 ]; then
  echo "FAIL: velmora -platform offscreen -style Fusion ended with status $code instead of running" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "PASS: help, version, wrong options and Qt's options, without a display"
exit $((failures > 0))
