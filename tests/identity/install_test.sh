#!/usr/bin/env bash
# Installs the built project into an empty prefix, as a package would, and checks
# what the Linux desktops read there: the desktop entry and the AppStream metadata
# through their validators, and the hicolor icons with their sizes.
set -euo pipefail

if [ $# -ne 8 ]; then
  echo "usage: $0 CMAKE BUILD_DIR PREFIX APP_ID PROGRAM DATADIR VERSION DESCRIPTION" >&2
  exit 2
fi
cmake=$1 build_dir=$2 prefix=$3 app_id=$4 program=$5 datadir=$6 version=$7 description=$8

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
require_tool() {
  command -v "$1" >/dev/null || { echo "FAIL: $1 is missing: install the Debian package $2" >&2; exit 1; }
}
require_file() {
  [ -f "$1" ] || { echo "FAIL: $1 was not installed" >&2; exit 1; }
}
# Width and height from the IHDR chunk, which every PNG file starts with.
png_size() {
  local signature
  signature=$(od -An -tx1 -N8 "$1" | tr -d ' \n')
  [ "$signature" = 89504e470d0a1a0a ] || { echo "not a PNG"; return; }
  od -An -tu4 --endian=big -j16 -N8 "$1" | awk '{ print $1 "x" $2 }'
}

require_tool desktop-file-validate desktop-file-utils
require_tool appstreamcli appstream

rm -rf "$prefix"
"$cmake" --install "$build_dir" --prefix "$prefix" ||
  { echo "FAIL: cmake --install failed: is the project built?" >&2; exit 1; }

desktop=$prefix/$datadir/applications/$app_id.desktop
metainfo=$prefix/$datadir/metainfo/$app_id.metainfo.xml
require_file "$desktop"
require_file "$metainfo"
[ -x "$prefix/$program" ] || fail "$prefix/$program was not installed as a program"

echo "== desktop-file-validate $desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate found errors in $desktop"
echo "== appstreamcli validate --no-net $metainfo"
appstreamcli validate --no-net --pedantic "$metainfo" ||
  fail "appstreamcli validate found errors in $metainfo"
# The tree check also follows the links between the metadata and the desktop entry.
echo "== appstreamcli validate-tree --no-net $prefix"
appstreamcli validate-tree --no-net --pedantic "$prefix" ||
  fail "appstreamcli validate-tree found errors in $prefix"

# The desktop entry, the metadata and the icon must agree with the project and
# with one another, or desktops show the program without its name or icon.
grep -qxF "Exec=$(basename "$program")" "$desktop" || fail "$desktop does not run $(basename "$program")"
grep -qxF "Icon=$app_id" "$desktop" || fail "$desktop does not name the icon $app_id"
grep -qxF "Comment=$description" "$desktop" || fail "$desktop does not comment with the project description"
grep -qF "<summary>$description</summary>" "$metainfo" ||
  fail "$metainfo does not sum up with the project description"
grep -qF "<release version=\"$version\"" "$metainfo" || fail "$metainfo has no release $version"

for size in 16 32; do
  icon=$prefix/$datadir/icons/hicolor/${size}x${size}/apps/$app_id.png
  if [ ! -f "$icon" ]; then
    fail "$icon was not installed"
  elif [ "$(png_size "$icon")" != "${size}x${size}" ]; then
    fail "$icon is $(png_size "$icon"), not ${size}x${size}"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures identity check(s) failed" >&2
  exit 1
fi
echo "Installed identity as expected in $prefix"
