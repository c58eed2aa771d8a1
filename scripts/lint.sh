#!/bin/sh
# The formatter and the linter over every source file, and shellcheck over the scripts: fails
# on a formatting difference, a clang-tidy warning or a shellcheck finding. Needs a configured
# build (compile_commands.json) in the given folder.
set -e
cd "$(dirname "$0")/.."
build=${1:-build/ci}
. scripts/packages.sh
need clang-format clang-tidy shellcheck
# The file names are words of their own: none has a space.
sources=$(git ls-files '*.cpp' '*.hpp')
scripts=$(git ls-files '*.sh')
js_sources=$(git ls-files '*.js' '*.mjs')
tidy_sources=$(git ls-files '*.cpp' | grep -v '^fuzz/')
# shellcheck disable=SC2086
clang-format --dry-run --Werror $sources
echo "format: no differences"
# shellcheck disable=SC2086
shellcheck .ci/run $scripts
echo "shellcheck: no findings"
# Biome formats and lints every .js and .mjs (biome.json); it comes with the page tests' packages.
biome=harness/web/node_modules/.bin/biome
[ -x "$biome" ] || { echo "lint: biome is not installed: run npm ci --prefix harness/web"; exit 1; }
# shellcheck disable=SC2086
"$biome" ci --colors=off --reporter=summary $js_sources
echo "biome: no differences, no findings"
# shellcheck disable=SC2086
run-clang-tidy -quiet -p "$build" -j "$(nproc)" $tidy_sources \
  >build/tidy.log 2>&1 || { grep -E 'warning:|error:' build/tidy.log | head -n 40; exit 1; }
echo "lint: no warnings"
