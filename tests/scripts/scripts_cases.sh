#!/bin/sh
# The scripts driven as a user would drive them, in a copy of scripts/ of their own, each case
# named by the first argument; the checks are the tests' expected output.
set -e
source_scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir "$tree/scripts" "$tree/bin"
cp "$source_scripts"/*.sh "$tree/scripts/"

# A program on the fake PATH, as a script.
fake() {
  printf '#!/bin/sh\n%s\n' "$2" >"$tree/bin/$1"
  chmod +x "$tree/bin/$1"
}
# The few real tools the scripts use besides.
for tool in dirname grep mkdir sleep rmdir cat flock python3 chmod; do
  ln -s "$(PATH=/usr/bin:/bin command -v "$tool")" "$tree/bin/$tool"
done

case "$1" in
  without-sudo)
    # A user without sudo, with the window's package missing: the command to run as root is
    # named, and the build goes on.
    fake apt-get 'echo apt-get ran; exit 1'
    # shellcheck disable=SC2016 # expanded when the fake runs
    fake dpkg-query 'case "$3" in libsdl2-dev) exit 1 ;; *) echo "install ok installed" ;; esac'
    fake id 'echo 1000'
    PATH=$tree/bin /bin/sh -c ". '$tree/scripts/packages.sh' && need g++ libsdl2-dev cmake && echo going-on"
    ;;
  two-plays)
    # Two play.sh at once in a fresh tree: the second builds after the first, not beside it.
    fake dpkg-query 'echo "install ok installed"'
    fake apt-get 'exit 1'
    fake cmake 'mkdir build/inside 2>/dev/null || { echo "two builds at once"; exit 1; }
sleep 0.3; mkdir -p build/play
printf "#!/bin/sh\necho played\n" >build/play/mirvaldoskenth; chmod +x build/play/mirvaldoskenth
rmdir build/inside'
    PATH=$tree/bin /bin/sh "$tree/scripts/play.sh" >"$tree/first" 2>&1 &
    PATH=$tree/bin /bin/sh "$tree/scripts/play.sh" >"$tree/second" 2>&1 || true
    wait $! || true
    cat "$tree/first" "$tree/second"
    ;;
  port-in-use | not-a-port)
    fake dpkg-query 'echo "install ok installed"'
    fake apt-get 'exit 1'
    fake cmake 'echo cmake ran; exit 1'
    if [ "$1" = not-a-port ]; then
      port=abc
    else
      python3 -c 'import socket, sys, time
s = socket.create_server(("127.0.0.1", 0))
print(s.getsockname()[1], flush=True)
time.sleep(30)' >"$tree/port" &
      listener=$!
      while [ ! -s "$tree/port" ]; do sleep 0.05; done
      port=$(cat "$tree/port")
    fi
    status=0
    PORT=$port PATH=$tree/bin /bin/sh "$tree/scripts/web.sh" 2>&1 || status=$?
    [ -n "${listener:-}" ] && kill "$listener"
    echo "status $status"
    ;;
esac
