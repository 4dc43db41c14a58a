#!/usr/bin/env bash
# Static analysis of our own sources: clang-tidy with .clang-tidy, then cppcheck
# with scripts/cppcheck-suppressions.txt. Any finding fails.
# Two compilation databases cover every source: the whole program with its tests
# and benchmarks (GCC), and the fuzz targets, which only clang builds.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_missing_packages "${VELMORA_RUN_PACKAGES[@]}" "${VELMORA_TEST_PACKAGES[@]}"

cmake -S . -B build-lint -G Ninja -DBUILD_TESTING=ON -DVELMORA_BENCH=ON \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# Qt's generated sources (moc) must exist for the sources that include them.
cmake --build build-lint >/dev/null
cmake -S . -B build-lint-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVELMORA_FUZZ=ON \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

# Prints the sources of a compilation database that are ours and under a folder.
our_sources() {
  python3 - "$1" "$2" <<'PY'
import json, os, sys
database, folder = sys.argv[1], sys.argv[2]
for entry in json.load(open(os.path.join(database, "compile_commands.json"))):
    path = os.path.relpath(entry["file"])
    if path.startswith(folder) and not path.startswith(("build", "..")):
        print(path)
PY
}

# Runs both analysers over the sources of one database under one folder ("" for all).
analyse() {
  local database=$1 folder=$2 sources
  mapfile -t sources < <(our_sources "$database" "$folder")
  echo "clang-tidy: ${#sources[@]} files of $database"
  printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 2 clang-tidy -p "$database" --quiet 2>/dev/null
  echo "cppcheck: ${#sources[@]} files of $database"
  cppcheck --project="$database/compile_commands.json" -i"$PWD/$database" \
    --file-filter="$folder*" --enable=warning,performance,portability,style --std=c++20 \
    --library=qt --library=googletest --inline-suppr \
    --suppressions-list=scripts/cppcheck-suppressions.txt --error-exitcode=1 --quiet
}

analyse build-lint ""
analyse build-lint-fuzz fuzz/
echo "lint: clean"
