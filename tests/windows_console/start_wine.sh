#!/bin/sh
# Starts wine once for the tests, in the prefix given, with its server and services detached
# from the output of whoever ran this, so that nothing waits on them to finish. A server
# that runs already is kept.
set -e
export WINEPREFIX="$1" WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
wineserver -p >/dev/null 2>&1 </dev/null || true
wineboot >/dev/null 2>&1 </dev/null
echo "wine is ready in $WINEPREFIX"
