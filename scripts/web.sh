#!/bin/sh
# Builds the game's web page (installing what the build needs) and serves it on this machine:
# open the address it prints. PORT chooses the port (8000).
set -e
cd "$(dirname "$0")/.."
. scripts/packages.sh
# shellcheck disable=SC2086 # one word a package
need $web_packages
cmake --preset web -DMIRVAL_TESTS=OFF >/dev/null
cmake --build --preset web
port=${PORT:-8000}
echo "The game is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web/site "$port"
