#!/usr/bin/env bash
# Installs the built project into an empty prefix, as a package would, and checks
# what the Linux desktops read there: the desktop entry and the AppStream metadata
# through their validators, the hicolor icons with their sizes and colours, and
# the catalogue entry that a software centre is given, composed by AppStream.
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
require_tool convert imagemagick
require_tool rsvg-convert librsvg2-bin
appstreamcli compose --version >/dev/null 2>&1 ||
  { echo "FAIL: appstreamcli compose is missing: install the Debian package appstream-compose" >&2; exit 1; }

# The standard 16-colour palette of the drawings, as ImageMagick names colours.
palette=" #000000 #800000 #008000 #808000 #000080 #800080 #008080 #808080 #C0C0C0 #FF0000
  #00FF00 #FFFF00 #0000FF #FF00FF #00FFFF #FFFFFF "
# An enlarged drawing stays pixel art: every pixel is a palette colour, fully
# opaque, or fully transparent. A smoothed one has blends and half-transparent edges.
check_pixel_art() {
  local colour strays=()
  while read -r colour; do
    case $colour in
      \#??????FF) [[ $palette == *" ${colour:0:7}"[[:space:]]* ]] || strays+=("$colour") ;;
      \#??????00) ;;
      *) strays+=("$colour") ;;
    esac
  done < <(convert "$1" -depth 8 -unique-colors -alpha on txt:- | awk 'NR > 1 { print $3 }')
  [ ${#strays[@]} -eq 0 ] || fail "$1 is not pixel art of the palette: ${strays[*]:0:6}"
}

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

icons=$prefix/$datadir/icons/hicolor
for size in 16 22 24 32 48 64 128 256; do
  icon=$icons/${size}x${size}/apps/$app_id.png
  if [ ! -f "$icon" ]; then
    fail "$icon was not installed"
  elif [ "$(png_size "$icon")" != "${size}x${size}" ]; then
    fail "$icon is $(png_size "$icon"), not ${size}x${size}"
  else
    check_pixel_art "$icon"
  fi
done

# The scalable icon, drawn by the renderer GNOME's icon loader uses: at 256
# pixels it is the 256 pixel icon, and at a size between two of the fixed ones
# it is still pixel art.
scalable=$icons/scalable/apps/$app_id.svg
if [ ! -f "$scalable" ]; then
  fail "$scalable was not installed"
else
  rendered=$prefix/rendered
  mkdir -p "$rendered"
  rsvg-convert -w 256 -h 256 -o "$rendered/256.png" "$scalable" &&
    rsvg-convert -w 40 -h 40 -o "$rendered/40.png" "$scalable" ||
    fail "rsvg-convert cannot draw $scalable"
  if [ -f "$rendered/256.png" ]; then
    differing=$(compare -metric AE "$rendered/256.png" "$icons/256x256/apps/$app_id.png" null: 2>&1) || true
    [ "$differing" = 0 ] || fail "$scalable drawn at 256 pixels differs from the 256 pixel icon in $differing pixels"
  fi
  [ -f "$rendered/40.png" ] && check_pixel_art "$rendered/40.png"
fi

# What a software centre shows: AppStream composes the catalogue entry from the
# installed files, and takes its icons from the hicolor theme at the sizes the
# centres ask for, without enlarging a small one.
catalogue=$prefix/catalogue
echo "== appstreamcli compose $prefix"
appstreamcli compose --no-net --prefix=/ --origin=velmora --result-root="$catalogue" "$prefix" ||
  fail "appstreamcli compose failed on $prefix"
entry=$(zcat "$catalogue"/share/swcatalog/xml/velmora.xml.gz 2>/dev/null) || entry=""
grep -qF "<icon type=\"stock\">$app_id</icon>" <<<"$entry" ||
  fail "the catalogue entry does not name the icon $app_id"
for size in 64 128; do
  grep -qF "<icon type=\"cached\" width=\"$size\" height=\"$size\">$app_id.png</icon>" <<<"$entry" ||
    fail "the catalogue entry has no ${size}x${size} icon"
  cached=$catalogue/share/swcatalog/icons/velmora/${size}x${size}/$app_id.png
  differing=$(compare -metric AE "$cached" "$icons/${size}x${size}/apps/$app_id.png" null: 2>&1) || true
  [ "$differing" = 0 ] || fail "the catalogue's ${size}x${size} icon is not the installed one ($differing)"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures identity check(s) failed" >&2
  exit 1
fi
echo "Installed identity as expected in $prefix"
