#!/bin/sh
# The formatters and linters over every source file (clang-format and clang-tidy for the C++,
# Biome for the JavaScript), shellcheck over the scripts and the check for include cycles:
# fails on a formatting difference, a finding or a cycle. Needs a configured build
# (compile_commands.json) in the given folder.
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
python3 scripts/include_cycles.py
# Biome formats and lints every .js and .mjs (biome.json); it comes with the page tests' packages.
biome=harness/web/node_modules/.bin/biome
[ -x "$biome" ] || { echo "lint: biome is not installed: run npm ci --prefix harness/web"; exit 1; }
# shellcheck disable=SC2086
"$biome" ci --colors=off --reporter=summary $js_sources
echo "biome: no differences, no findings"
# shellcheck disable=SC2086
run-clang-tidy -quiet -p "$build" -j "$(nproc)" $tidy_sources \
  >build/tidy.log 2>&1 || { grep -E 'warning:|error:' build/tidy.log | head -n 40; exit 1; }
# The page's files are built only by the web preset. Debian's emscripten drives clang 14 itself,
# so clang-tidy reads them with the same target, sysroot and definitions that em++ adds.
[ -f build/web/compile_commands.json ] || cmake --preset web >/dev/null
emroot=$(em-config CACHE)/sysroot
run-clang-tidy -quiet -p build/web -j "$(nproc)" -extra-arg=--target=wasm32-unknown-emscripten \
  "-extra-arg=--sysroot=$emroot" "-extra-arg=-isystem$emroot/include/compat" -extra-arg=-DEMSCRIPTEN \
  -extra-arg=-D_LIBCPP_ABI_VERSION=2 'platform/browser/' >build/tidy-web.log 2>&1 ||
  { grep -E 'warning:|error:' build/tidy-web.log | head -n 40; exit 1; }
# The Windows console's files are built only by the mingw-w64 preset; clang finds mingw's C
# headers for that target by itself but not the posix-threaded g++ library's, so they are named.
[ -f build/windows/compile_commands.json ] || cmake --preset windows >/dev/null
gxx=/usr/lib/gcc/x86_64-w64-mingw32/$(x86_64-w64-mingw32-g++-posix -dumpversion)/include/c++
run-clang-tidy -quiet -p build/windows -j "$(nproc)" -extra-arg=--target=x86_64-w64-mingw32 \
  "-extra-arg=-isystem$gxx" "-extra-arg=-isystem$gxx/x86_64-w64-mingw32" \
  "-extra-arg=-isystem$gxx/backward" 'windows_console/' >build/tidy-windows.log 2>&1 ||
  { grep -E 'warning:|error:' build/tidy-windows.log | head -n 40; exit 1; }
# The fuzz target is built on its own by fuzz/run.sh; the source root is all it includes from.
# shellcheck disable=SC2046
clang-tidy -quiet $(git ls-files 'fuzz/*.cpp') -- -std=c++20 -I. >build/tidy-fuzz.log 2>&1 ||
  { grep -E 'warning:|error:' build/tidy-fuzz.log | head -n 40; exit 1; }
echo "lint: no warnings"
