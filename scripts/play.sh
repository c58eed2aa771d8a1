#!/bin/sh
# Builds the game (installing what the build needs) and starts it.
set -e
cd "$(dirname "$0")/.."
. scripts/packages.sh
# shellcheck disable=SC2086 # one word a package
need $build_packages
# One build at a time in the tree: two started at once would configure the same folder.
mkdir -p build
exec 9>build/play.lock
if command -v flock >/dev/null; then flock 9; fi
cmake --preset play >/dev/null
cmake --build --preset play
exec 9>&-
exec build/play/mirvaldoskenth "$@"
