#!/bin/sh
# Builds the game and its tests (installing what they need) and runs every test.
# With CI set, warnings are errors.
set -e
cd "$(dirname "$0")/.."
# As many tests at once as this machine has cores; those that need a browser or an X server
# take their turn at it whatever the count.
jobs=$(nproc)
. scripts/packages.sh
# shellcheck disable=SC2086 # one word a package
need $test_packages
need_npm_packages
# The web page first: the game's tests as WebAssembly under Node, and the site that the
# page's tests in the other build play in Chromium.
cmake --preset web
cmake --build --preset web
ctest --preset web -j "$jobs"
# The Windows program, cross-built, and its tests under wine; the other build's tests play it
# in tmux.
cmake --preset windows
cmake --build --preset windows
ctest --preset windows -j "$jobs"
preset=default
[ -n "${CI:-}" ] && preset=ci
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$jobs"
