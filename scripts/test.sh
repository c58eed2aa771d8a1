#!/bin/sh
# Builds the game and its tests (installing what they need) and runs every test.
# With CI set, warnings are errors.
set -e
cd "$(dirname "$0")/.."
. scripts/packages.sh
# shellcheck disable=SC2086  # one word a package
need $test_packages
preset=default
[ -n "${CI:-}" ] && preset=ci
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
