#!/bin/sh
# Builds the game (installing what the build needs) and starts it.
set -e
cd "$(dirname "$0")/.."
. scripts/packages.sh
# shellcheck disable=SC2086  # one word a package
need $build_packages
cmake --preset play >/dev/null
cmake --build --preset play
exec build/play/mirvaldoskenth "$@"
