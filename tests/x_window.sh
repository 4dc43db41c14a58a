# Sourced by the tests that drive a real window on an X server.

fail() { echo "FAIL: $*" >&2; exit 1; }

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
