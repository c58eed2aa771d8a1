#!/bin/sh
# The formatter and the linter over every source file: fails on a formatting difference or
# a clang-tidy warning. Needs a configured build (compile_commands.json) in the given folder.
set -e
cd "$(dirname "$0")/.."
build=${1:-build/ci}
. scripts/packages.sh
need clang-format clang-tidy
sources=$(git ls-files '*.cpp' '*.hpp')
# shellcheck disable=SC2086
clang-format --dry-run --Werror $sources
echo "format: no differences"
run-clang-tidy -quiet -p "$build" -j "$(nproc)" $(git ls-files '*.cpp' | grep -v '^fuzz/') \
  >build/tidy.log 2>&1 || { grep -E 'warning:|error:' build/tidy.log | head -n 40; exit 1; }
echo "lint: no warnings"
