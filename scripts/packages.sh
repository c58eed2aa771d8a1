# shellcheck shell=sh
# Installs the Debian packages that are missing: as root directly, otherwise through sudo;
# without sudo it names the command to run as root and installs nothing.
# Where there is no apt-get it installs nothing: it names the packages under the common
# package managers, and CMake then finds what is there or says what is missing.
# Sourced by the other scripts: need PACKAGE...
need() {
  if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    elsewhere "$@"
    return 0
  fi
  missing=""
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
      missing="$missing $package"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    as_root=""
  elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
  else
    # Nothing can be installed: the build goes on with what is there, and CMake says what it
    # leaves out (the terminal game needs neither the window's nor the page's packages).
    echo "Missing:$missing"
    echo "Without sudo nothing is installed; as root, run: apt-get install$missing"
    return 0
  fi
  echo "Installing:$missing"
  # Another package manager run (automatic updates, say) may hold the lock: wait for it.
  $as_root apt-get -o DPkg::Lock::Timeout=300 update -qq || return 1
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq -o DPkg::Lock::Timeout=300 \
    $missing || return 1
}

# One line: the build's packages as other systems name them, and the tests' besides.
elsewhere() {
  line="No apt-get here, so nothing is installed. The build needs, with dnf: gcc-c++ cmake"
  line="$line ninja-build ncurses-devel SDL2-devel; pacman: gcc cmake ninja ncurses sdl2;"
  line="$line zypper: gcc-c++ cmake ninja ncurses-devel SDL2-devel; Homebrew: cmake ninja"
  line="$line ncurses sdl2 (SDL2 only for the window)."
  case " $* " in
    *" googletest "*)
      line="$line The tests need GoogleTest, libvterm, libfaketime, tmux, GNU screen, xterm,"
      line="$line rxvt-unicode, Xvfb, xdotool, Xlib, Emscripten, Chromium, Firefox, npm, mingw-w64"
      line="$line and wine besides."
      ;;
  esac
  echo "$line"
}

# SDL2 for the window display; the terminal game builds without it.
# shellcheck disable=SC2034  # used by the scripts that source this one
build_packages="g++ cmake ninja-build libncurses-dev libsdl2-dev"
# The web page: Debian's Emscripten (which brings clang, binaryen and Node), and Python's
# web server to serve it on this machine.
# shellcheck disable=SC2034 # used by the scripts that source this one
web_packages="cmake ninja-build emscripten python3"
# The emulators and the X server play the game end to end, in terminals and in its window
# (typed into with xdotool, read with Xlib); the game's tests run as WebAssembly under Node.
# shellcheck disable=SC2034 # used by the scripts that source this one
test_packages="$build_packages emscripten googletest libgtest-dev libvterm-dev faketime libfaketime tmux screen xterm rxvt-unicode xvfb xfonts-base xdotool libx11-dev"
# The page's tests: headless Chromium and Firefox ESR, driven from Node by puppeteer-core
# (npm, see need_npm_packages).
test_packages="$test_packages chromium firefox-esr"
# The Windows program, cross-built with mingw-w64, and its tests under wine.
test_packages="$test_packages g++-mingw-w64-x86-64 wine wine64"

# The npm packages of the page's tests, as pinned by harness/web/package-lock.json, when they
# are missing or older than the lock file.
need_npm_packages() {
  command -v npm >/dev/null || need npm || return 1
  [ -n "$(find harness/web/node_modules/.package-lock.json -newer harness/web/package-lock.json \
    2>/dev/null)" ] && return 0
  echo "Installing the npm packages of harness/web"
  npm ci --prefix harness/web --no-audit --no-fund --loglevel=error
}
