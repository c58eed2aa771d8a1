# Installs the Debian packages that are missing: as root directly, otherwise through sudo.
# Sourced by the other scripts: need PACKAGE...
need() {
  missing=""
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
      missing="$missing $package"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then as_root=""; else as_root="sudo"; fi
  echo "Installing:$missing"
  $as_root apt-get update -qq || return 1
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq $missing || return 1
}

# SDL2 for the window display; the terminal game builds without it.
build_packages="g++ cmake ninja-build libncurses-dev libsdl2-dev"
# The web page: Debian's Emscripten (which brings clang, binaryen and Node), and Python's
# web server to serve it on this machine.
web_packages="cmake ninja-build emscripten python3"
# The emulators and the X server play the game end to end, in terminals and in its window
# (typed into with xdotool, read with Xlib); the game's tests run as WebAssembly under Node.
test_packages="$build_packages emscripten googletest libgtest-dev libvterm-dev faketime libfaketime tmux screen xterm xvfb xfonts-base xdotool libx11-dev"
# The page's tests: headless Chromium, driven from Node by puppeteer-core (npm, see
# need_npm_packages).
test_packages="$test_packages chromium"

# The npm packages of the page's tests, as pinned by tests/web/package-lock.json, when they
# are missing or older than the lock file.
need_npm_packages() {
  command -v npm >/dev/null || need npm || return 1
  [ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ] && return 0
  echo "Installing the npm packages of tests/web"
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
}
