#!/usr/bin/env bash
# Makes the Debian package with CPack, has lintian check it, installs it into this
# machine with dpkg, starts the installed /usr/bin/velmora on a virtual X server,
# closes it with its "Quitter" button, and removes the package again, also when a
# step fails. It changes the machine: it needs root, and runs alone.
#
# Usage: deb_package_test.sh CPACK CPACK_CONFIG OUTPUT_DIR PACKAGE VERSION
# (the script calls itself as "deb_package_test.sh --drive PROGRAM" under xvfb-run)
set -euo pipefail

# Called again under xvfb-run from another folder: by its full path.
self=$(readlink -f "$0")

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Under xvfb-run: starts the program, waits for its window, clicks "Quitter" and
# checks that it ends with status 0.
drive() {
  local program=$1 pid window="" status=0
  "$program" &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^Velmora V1\.0$' 2>/dev/null | head -n 1) &&
      [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    kill -0 "$pid" 2>/dev/null || fail "$program ended before its window appeared"
    fail "the window of $program did not appear within 20 s"
  fi
  echo "The window of $program is on show: $window"
  sleep 0.3
  # Client coordinates of the button's centre: no window manager runs, so the
  # window has no frame.
  xdotool mousemove --window "$window" 264 236 click 1
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "$program is still running 10 s after a click on Quitter"
  trap - EXIT
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "$program ended with status $status"
  echo "$program ended with status 0 after a click on Quitter"
}

if [ "${1:-}" = --drive ] && [ $# -eq 2 ]; then
  drive "$2"
  exit 0
fi

if [ $# -ne 5 ]; then
  echo "usage: $0 CPACK CPACK_CONFIG OUTPUT_DIR PACKAGE VERSION" >&2
  exit 2
fi
cpack=$1 config=$2 out=$3 package=$4 version=$5

require_tool() {
  command -v "$1" >/dev/null || fail "$1 is missing: install the Debian package $2"
}

# Checks first, so that nothing on the machine changes when one is missing.
[ "$(id -u)" -eq 0 ] ||
  fail "this test installs and removes the $package package with dpkg: run it as root"
[ -x "$cpack" ] || fail "$cpack is not a program: CPack is missing (Debian package cmake)"
[ -f "$config" ] || fail "$config is missing: configure the project with CMake first"
require_tool dpkg dpkg
require_tool dpkg-deb dpkg
require_tool dpkg-query dpkg
require_tool dpkg-shlibdeps dpkg-dev
require_tool objdump binutils
require_tool strip binutils
require_tool file file
require_tool lintian lintian
require_tool xvfb-run xvfb
require_tool xauth xauth
require_tool xdotool xdotool
require_tool flock util-linux

# 1. The package, made afresh.
rm -rf "$out"
mkdir -p "$out"
echo "== cpack -G DEB --config $config -B $out"
"$cpack" -G DEB --config "$config" -B "$out" || fail "cpack could not make the package: is the project built?"
deb=$out/${package}_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "cpack did not make $deb; it made: $(cd "$out" && ls -- *.deb 2>/dev/null)"

echo "== dpkg-deb -I $deb"
dpkg-deb -I "$deb"
echo "== dpkg-deb -c $deb"
dpkg-deb -c "$deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "$package" ] || fail "the package is named '$(field Package)', not $package"
[ "$(field Version)" = "$version" ] || fail "the package has version '$(field Version)', not $version"
[ -n "$(field Maintainer)" ] || fail "the package has no maintainer"
[ -n "$(field Depends)" ] || fail "the package has no dependencies: dpkg-shlibdeps did not run"
for name in libqt6widgets6 libstdc++6 libc6; do
  field Depends | grep -q "\\b$name\\b" || fail "the package does not depend on $name"
done
# Without Qt's Wayland plugin a Wayland desktop runs the program through XWayland,
# enlarged into a blur on a scaled screen: apt installs it along by default.
field Recommends | grep -q "\\bqt6-wayland\\b" ||
  fail "the package does not recommend qt6-wayland (Recommends: '$(field Recommends)')"

# Paths in the package, without the leading "." of the archive.
contents=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's/^\.//')
files=$(grep -v '/$' <<<"$contents")
for path in /usr/bin/velmora /usr/bin/velmora-check /usr/share/man/man1/velmora-check.1.gz \
    /usr/share/applications/org.velmora.Velmora.desktop \
    /usr/share/metainfo/org.velmora.Velmora.metainfo.xml \
    /usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/org.velmora.Velmora.png \
    /usr/share/icons/hicolor/scalable/apps/org.velmora.Velmora.svg \
    /usr/share/doc/velmora/copyright /usr/share/doc/velmora/changelog.gz \
    /usr/share/man/man1/velmora.1.gz; do
  grep -qxF "$path" <<<"$files" || fail "the package lacks $path"
done
changelog_head=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/velmora/changelog.gz | gzip -dc | sed -n 1p)
[[ $changelog_head == "$package ($version) "* ]] ||
  fail "the changelog's latest entry is '$changelog_head', not version $version"

# 2. Lintian: errors fail the test; every other tag is shown.
echo "== lintian $deb"
lintian --fail-on error --info --display-experimental --pedantic "$deb" ||
  fail "lintian found errors in $deb (or could not check it)"

# 3. Installed into the machine. Other build trees of the project on this machine
# may run this test at the same moment: one at a time installs, runs and removes.
lock_dir=/run/lock
[ -d "$lock_dir" ] || lock_dir=/tmp
exec 9>"$lock_dir/velmora-package-test.lock"
flock -w 300 9 || fail "another run of this test kept the package lock for 5 minutes"

# dpkg overwrites without a word a file that no package owns, such as one left by
# "cmake --install . --prefix /usr": refuse rather than lose it.
while IFS= read -r path; do
  [ -e "$path" ] || [ -L "$path" ] || continue
  owner=$(dpkg-query -S "$path" 2>/dev/null | cut -d: -f1) || owner=""
  [ "$owner" = "$package" ] ||
    fail "$path already exists and does not come from the $package package (installed by hand?): remove it first"
done <<<"$files"
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q ' installed$'; then
  echo "NOTE: $package $(dpkg-query -W -f='${Version}' "$package") was already installed: it is replaced, then removed"
fi

installed=no
remove_package() {
  installed=no
  echo "== dpkg -r $package"
  DEBIAN_FRONTEND=noninteractive dpkg -r "$package" || return 1
  [ ! -e /usr/bin/velmora ] || { echo "FAIL: /usr/bin/velmora is still there after dpkg -r" >&2; return 1; }
}
cleanup() {
  local status=$?
  if [ "$installed" = yes ]; then
    remove_package || { echo "FAIL: could not remove the $package package" >&2; status=1; }
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

installed=yes
echo "== dpkg -i $deb"
if ! DEBIAN_FRONTEND=noninteractive dpkg -i "$deb"; then
  fail "dpkg could not install $deb; it depends on: $(field Depends)"
fi
dpkg-query -W -f='${Status}' "$package" | grep -q '^install ok installed$' ||
  fail "$package is not fully installed: $(dpkg-query -W -f='${Status}' "$package")"
[ -x /usr/bin/velmora ] || fail "/usr/bin/velmora was not installed as a program"
missing_libraries=$(ldd /usr/bin/velmora | grep 'not found' || true)
[ -z "$missing_libraries" ] || fail "/usr/bin/velmora lacks libraries: $missing_libraries"
check_version=$(/usr/bin/velmora-check --version) ||
  fail "the installed velmora-check does not run"
[ "$check_version" = "velmora-check $version" ] ||
  fail "the installed velmora-check says '$check_version', not version $version"

# 4. The installed program, on a virtual X server of its own: any desktop this
# test may be started from is kept out of it.
echo "== xvfb-run /usr/bin/velmora"
(
  cd "$out"
  unset DISPLAY WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  # Qt wants a private runtime folder, which root's sessions started by CI lack.
  export XDG_RUNTIME_DIR=$out/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # xvfb-run -a takes the first free display from 99 up, as other tests on this
  # machine do; two of them started at once may pick the same one and reach each
  # other's server. Searching from elsewhere makes that unlikely.
  xvfb-run -a -n $((200 + RANDOM % 600)) -s "-screen 0 640x480x24 -noreset" \
    bash "$self" --drive /usr/bin/velmora
) || fail "the installed program did not open and close as expected"

# 5. Removed again, and nothing of it left.
remove_package || fail "could not remove the $package package"
dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q ' installed$' &&
  fail "$package is still installed after dpkg -r"
while IFS= read -r path; do
  [ ! -e "$path" ] || fail "$path is still there after dpkg -r"
done <<<"$files"
echo "PASS: $(basename "$deb") passes lintian, installs, runs, closes with status 0 and is removed"
