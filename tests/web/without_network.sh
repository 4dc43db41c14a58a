#!/usr/bin/env bash
# Runs a command with no network but its own loopback (which the browser's remote
# control uses), in a network namespace of its own: whatever the page tried to
# reach, nothing would answer.
set -euo pipefail
exec unshare --net -- bash -c 'ip link set lo up && exec "$@"' bash "$@"
