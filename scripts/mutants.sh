#!/usr/bin/env bash
# A mutation round: applies each small fault of scripts/mutants.tsv, one at a
# time, to a copy of the tree in build-mutants/, builds, runs the tests that
# cover it, and prints which were killed (a test failed) and which survived,
# then the share killed per folder. The working tree is never changed.
#
# A line of mutants.tsv holds, separated by tabs: the file, the exact text to
# change (found once in that file), what it becomes, the labels of the tests
# that cover it (a CTest pattern: each unit test program labels its tests with
# its name, the end-to-end tests of velmora-check are "check_program"), and, for
# a fault no test can see, why not. Such a mutant is listed, not counted.
#
# Usage: scripts/mutants.sh [PATTERN]   only the mutants whose file matches PATTERN
# Takes minutes: every mutant rebuilds what depends on its file.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing_packages "${VELMORA_RUN_PACKAGES[@]}" "${VELMORA_TEST_PACKAGES[@]}"

only=${1:-}
list=$PWD/scripts/mutants.tsv
work=$PWD/build-mutants
tree=$work/tree
mkdir -p "$tree"
# The tree as it stands, uncommitted changes included, build folders left out.
# Only files whose bytes differ are written, so that a second round rebuilds
# only what changed, whatever the files' times.
git ls-files -z --cached --others --exclude-standard >"$work/files"
python3 - "$tree" "$work/files" <<'PY'
import filecmp, os, shutil, sys
tree, listed = sys.argv[1:]
names = open(listed, encoding="utf-8").read().split("\0")
wanted = {path for path in names if path and os.path.isfile(path)}
for path in wanted:
    copy = os.path.join(tree, path)
    if not os.path.isfile(copy) or not filecmp.cmp(path, copy, shallow=False):
        os.makedirs(os.path.dirname(copy) or ".", exist_ok=True)
        shutil.copy(path, copy)
for folder, _, files in os.walk(tree):
    for name in files:
        if os.path.relpath(os.path.join(folder, name), tree) not in wanted:
            os.remove(os.path.join(folder, name))
PY
cmake -S "$tree" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON >/dev/null
cmake --build "$work/build" >/dev/null

# Replaces the one occurrence of FROM in FILE by TO; fails when it is not there once.
mutate() {
  python3 - "$@" <<'PY'
import sys
path, old, new = sys.argv[1:]
text = open(path, encoding="utf-8").read()
count = text.count(old)
if count != 1:
    sys.exit(f"{path}: the text to change occurs {count} times: {old}")
open(path, "w", encoding="utf-8").write(text.replace(old, new))
PY
}

declare -A killed=() counted=()
survivors=() unseen=()
# The list's lines as five NUL-ended fields each; a tab-separated empty field
# would be lost to read's word splitting.
fields() {
  python3 - "$list" <<'PY'
import sys
for line in open(sys.argv[1], encoding="utf-8"):
    line = line.rstrip("\n")
    if not line or line.startswith("#"):
        continue
    cells = (line.split("\t") + [""] * 5)[:5]
    sys.stdout.write("".join(cell + "\0" for cell in cells))
PY
}

while read -r -d '' file && read -r -d '' from && read -r -d '' to && read -r -d '' tests &&
  read -r -d '' why; do
  [[ -n $only && $file != *$only* ]] && continue
  folder=${file%%/*}
  name="$file: $from -> $to"
  if [[ -n $why ]]; then
    unseen+=("$name ($why)")
    continue
  fi
  cp "$tree/$file" "$work/original"
  mutate "$tree/$file" "$from" "$to"
  counted[$folder]=$((${counted[$folder]:-0} + 1))
  if ! cmake --build "$work/build" >"$work/last-build.log" 2>&1; then
    echo "does not compile: $name" >&2
    cp "$work/original" "$tree/$file"
    exit 2
  fi
  if ctest --test-dir "$work/build" -L "$tests" --timeout 300 >"$work/last-tests.log" 2>&1; then
    survivors+=("$name   [$tests]")
    echo "survived  $name"
  else
    killed[$folder]=$((${killed[$folder]:-0} + 1))
    echo "killed    $name"
  fi
  cp "$work/original" "$tree/$file"
  touch "$tree/$file"
done < <(fields)
# The copy is left as it was, built, for the next round.
cmake --build "$work/build" >/dev/null

echo
echo "Killed per folder:"
for folder in $(printf '%s\n' "${!counted[@]}" | sort); do
  k=${killed[$folder]:-0} n=${counted[$folder]}
  printf '  %-10s %3d of %3d  (%d%%)\n' "$folder/" "$k" "$n" $((100 * k / n))
done
if ((${#survivors[@]})); then
  echo "Survived:"
  printf '  %s\n' "${survivors[@]}"
fi
if ((${#unseen[@]})); then
  echo "No observable effect, not counted:"
  printf '  %s\n' "${unseen[@]}"
fi
