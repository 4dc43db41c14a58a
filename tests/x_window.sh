# Sourced by the tests that drive a real window on an X server.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Without a display, runs the calling script (SCRIPT ARGS...) again on a private
# X server with one screen of SIZE (WIDTHxHEIGHTxDEPTH). -noreset: by default
# the server resets each time its last client leaves, and a program that starts
# during the reset finds no display and aborts.
rerun_on_own_x_server() {
  local size=$1
  shift
  [ -n "${DISPLAY:-}" ] || exec xvfb-run -a -s "-screen 0 $size -noreset" "$@"
}

# Prints the first visible window whose name matches PATTERN, waiting up to
# TENTHS tenths of a second for it; fails quietly when none came.
wait_for_window() {
  local pattern=$1 tenths=$2 window=""
  for _ in $(seq "$tenths"); do
    window=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1) &&
      [ -n "$window" ] && echo "$window" && return 0
    sleep 0.1
  done
  return 1
}
