#!/usr/bin/env bash
# Static analysis of our own sources: clang-tidy with .clang-tidy, then cppcheck
# with scripts/cppcheck-suppressions.txt. Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_missing_packages "${VELMORA_RUN_PACKAGES[@]}" "${VELMORA_TEST_PACKAGES[@]}" \
  "${VELMORA_LINT_PACKAGES[@]}"

cmake -S . -B build-lint -G Ninja -DBUILD_TESTING=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# Qt's generated sources (moc, rcc) must exist for the sources that include them.
cmake --build build-lint >/dev/null

# Our own sources as the build compiles them; generated ones stay out.
mapfile -t sources < <(python3 - <<'PY'
import json, os
root = os.getcwd()
for entry in json.load(open("build-lint/compile_commands.json")):
    path = os.path.relpath(entry["file"], root)
    if not path.startswith(("build", "..")):
        print(path)
PY
)
echo "clang-tidy: ${#sources[@]} files"
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 2 clang-tidy -p build-lint --quiet 2>/dev/null

echo "cppcheck: ${#sources[@]} files"
cppcheck --project=build-lint/compile_commands.json -i"$PWD/build-lint" \
  --enable=warning,performance,portability,style --std=c++20 --library=qt --library=googletest \
  --inline-suppr --suppressions-list=scripts/cppcheck-suppressions.txt --error-exitcode=1 --quiet
echo "lint: clean"
