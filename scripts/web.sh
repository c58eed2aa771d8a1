#!/bin/sh
# Builds the game's web page (installing what the build needs) and serves it on this machine:
# open the address it prints. PORT chooses the port (8000).
set -e
cd "$(dirname "$0")/.."
. scripts/packages.sh
# shellcheck disable=SC2086 # one word a package
need $web_packages
port=${PORT:-8000}
# The port is checked before the build, so that an address is only given once it can be served.
case "$port" in
  '' | *[!0-9]*) port_number=0 ;;
  *) port_number=$port ;;
esac
if [ "${#port}" -gt 5 ] || [ "$port_number" -lt 1 ] || [ "$port_number" -gt 65535 ]; then
  echo "PORT=$port is not a port number (1 to 65535)" >&2
  exit 1
fi
if ! why=$(python3 -c '
import errno, socket, sys
try:
    socket.create_server(("127.0.0.1", int(sys.argv[1]))).close()
except OSError as error:
    print("is in use" if error.errno == errno.EADDRINUSE else "cannot be served: " + error.strerror)
    sys.exit(1)
' "$port"); then
  echo "Port $port ${why:-cannot be checked}; choose another with PORT=N" >&2
  exit 1
fi
cmake --preset web -DMIRVAL_TESTS=OFF >/dev/null
cmake --build --preset web
echo "The game is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web/site "$port"
