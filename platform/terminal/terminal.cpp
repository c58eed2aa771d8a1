// Taking the terminal for the game and giving it back exactly as it was found, however the
// game ends.
#include "platform/terminal/terminal.hpp"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "console/layout.hpp"
#include "console/outside_end.hpp"
#include "platform/moves/moves.hpp"
#include "platform/moves/terminfo.hpp"
#include "platform/posix/signals.hpp"
#include "platform/terminal/growth.hpp"
#include "platform/terminal/output.hpp"

namespace {

constexpr int inputFd = STDIN_FILENO;
constexpr int outputFd = STDOUT_FILENO;

Capabilities caps;

constexpr cc_t breakKey = 0x1c;    // Ctrl+\, the break request
constexpr cc_t suspendKey = 0x1a;  // Ctrl+Z

// The terminal's modes for play: keys one at a time without echo, the signal keys on but the
// interrupt key off (Ctrl-C is an ordinary key here), Ctrl+\ and Ctrl+Z as the game's break
// and suspend keys whatever the user's own settings, no flow control (Ctrl-S must not freeze
// the game), Enter as 13, and output sent as it is.
struct termios PlayModes(struct termios modes) {
  modes.c_lflag &= ~(ICANON | ECHO | IEXTEN);
  modes.c_lflag |= ISIG;
  modes.c_cc[VINTR] = _POSIX_VDISABLE;
  modes.c_cc[VQUIT] = breakKey;
  modes.c_cc[VSUSP] = suspendKey;
  modes.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
  modes.c_oflag &= ~OPOST;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// The scroll region that the game sets is undone with one that spans the whole terminal.
std::string ScrollRegionReset(TerminalSize size) { return Format(caps.csr, 0, size.rows - 1); }

// Without a screen of its own the game's last picture stays on the terminal, and resetting
// the scroll region has put the cursor in its top-left corner: the shell goes on below the
// picture, on a line of its own, scrolled up into view where the picture ends at the bottom.
std::string BelowArea(TerminalSize size) {
  const int last = std::min(PlaceArea(size).top + layout::rows, size.rows) - 1;
  return Format(caps.cup, last, 0) + (caps.ind.empty() ? std::string("\n") : caps.ind);
}

// The one scoped setup: each change is recorded as it is made and undone in reverse, once.
struct TerminalSetup {
  struct termios found {};
  bool modesChanged = false;
  bool ownScreen = false;  // the terminal has an alternate screen, which the game takes
  std::string undo;        // escape sequences that undo the setup, last change first

  TerminalSetup() {
    if (tcgetattr(inputFd, &found) == 0) {
      const struct termios play = PlayModes(found);
      modesChanged = tcsetattr(inputFd, TCSANOW, &play) == 0;
    }
    std::string setup;
    Change(setup, "smcup", "rmcup");
    ownScreen = !setup.empty();
    Change(setup, "civis", "cnorm");
    Change(setup, "smkx", "rmkx");
    undo.insert(0, caps.sgr0);
    ArmCrashPath(CurrentSize());
    // An ending signal while the terminal takes no output ends the game here, with what is
    // set up given back.
    try {
      SendAll(setup);
    } catch (const host::OutsideEnd&) {
      GiveBack();
      throw;
    }
  }

  ~TerminalSetup() { GiveBack(); }

  TerminalSetup(const TerminalSetup&) = delete;
  TerminalSetup& operator=(const TerminalSetup&) = delete;

  void Change(std::string& setup, const char* on, const char* off) {
    const std::string start = Format(TerminfoString(on));
    if (start.empty()) return;
    setup += start;
    undo.insert(0, Format(TerminfoString(off)));
  }

  std::string Restore(TerminalSize size) const {
    return ScrollRegionReset(size) + undo + (ownScreen ? std::string() : BelowArea(size));
  }

  // The restore's bytes are given up when a stalled terminal takes none of them for a while,
  // but never its modes. Output is processed as it is written, so the modes can change at
  // once: waiting for the output to drain could wait for ever.
  void GiveBack() {
    ClearCrashRestore();
    SendWithin(OutputDescription(), Restore(CurrentSize()));
    if (modesChanged) tcsetattr(inputFd, TCSANOW, &found);
  }

  // A crash cannot build strings: the restore is made ready beforehand.
  void ArmCrashPath(TerminalSize size) {
    const std::string bytes = Restore(size) + SizeBack(size);
    SetCrashRestore(bytes.data(), static_cast<int>(bytes.size()), OutputDescription(), inputFd,
                    &found);
  }
};

std::optional<TerminalSetup> setup;

void Fail(const std::string& why) { std::fprintf(stderr, "mirvaldoskenth: %s\n", why.c_str()); }

bool CanShowGame(std::string& why) {
  if (!isatty(inputFd) || !isatty(outputFd)) {
    why =
        isatty(inputFd) ? "standard output is not a terminal" : "standard input is not a terminal";
    return false;
  }
  // Without it the break and suspend keys would reach another session's jobs, and a shell
  // there would take the terminal back from under the game.
  if (tcgetsid(inputFd) != getsid(0)) {
    why = "the terminal is not the controlling terminal of the game's session";
    return false;
  }
  // The game's modes are set on standard input's terminal alone: on another, its output would
  // be turned by that terminal's own modes, line ends and all. Only one terminal is the
  // session's, by whatever name (/dev/tty too) it was opened.
  if (tcgetsid(outputFd) != tcgetsid(inputFd)) {
    why = "standard input and standard output are different terminals";
    return false;
  }
  if (!LoadTerminfo(outputFd, why)) return false;
  if (TerminfoString("cup").empty() || TerminfoFlag("hc") || TerminfoFlag("gn")) {
    why = std::string("terminal type '") + std::getenv("TERM") + "' cannot place the cursor";
    return false;
  }
  return true;
}

void LoadCapabilities() {
  caps = ReadCapabilities();
  // NO_COLOR, whatever its value, asks for the terminal's own colours.
  if (std::getenv("NO_COLOR") != nullptr) caps.colours = 0;
  std::setlocale(LC_CTYPE, "");
  caps.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// An ending signal that came while the game was stopped ends it, before it takes the
// terminal again.
void EndIfAsked() {
  if (const int signal = TakeEndSignal()) throw host::OutsideEnd{signal};
}

// A job in the background may not touch its terminal's modes: the game stops as a job does
// that wants its terminal, until it is brought to the foreground or ended. A terminal that
// has no foreground to tell has hung up, and a job whose stop is not made (its process group
// is orphaned) has no shell to bring it back: either ends the game as a hang-up.
void AwaitForeground() {
  for (;;) {
    const pid_t foreground = tcgetpgrp(inputFd);
    if (foreground == getpgrp()) return;
    const bool continued = foreground > 0 && StopProcess(SIGTTOU);
    EndIfAsked();
    if (!continued) throw host::OutsideEnd{SIGHUP};
  }
}

}  // namespace

bool TerminalOpen() { return setup.has_value(); }
const Capabilities& Caps() { return caps; }
int InputFd() { return inputFd; }

TerminalSize CurrentSize() {
  struct winsize size {};
  if (ioctl(outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    return {size.ws_row, size.ws_col};
  return {TerminfoNumber("lines"), TerminfoNumber("cols")};
}

// A terminal that has hung up or gone has no size to be given back.
void WriteOut(const std::string& bytes) {
  try {
    SendAll(bytes);
  } catch (const host::OutsideEnd& end) {
    if (end.signal == 0 || end.signal == SIGHUP) ForgetGrowth();
    throw;
  }
}

bool OpenTerminal() {
  if (setup) return true;
  std::string why;
  if (!CanShowGame(why)) {
    Fail(why);
    return false;
  }
  LoadCapabilities();
  InstallSignalHandlers();
  AwaitForeground();
  OpenOutput(outputFd);
  setup.emplace();
  std::atexit(CloseTerminal);
  return true;
}

// At the end, not at a suspend: a terminal the game grew gets its own size back.
void CloseTerminal() {
  if (!setup) return;
  const std::string sizeBack = SizeBack(CurrentSize());
  setup.reset();
  ForgetGrowth();
  SendWithin(OutputDescription(), sizeBack);
}

void SuspendTerminal(int signal) {
  setup.reset();
  StopProcess(signal);
  EndIfAsked();
  AwaitForeground();
  setup.emplace();
}

void RetakeTerminal() {
  AwaitForeground();
  setup.reset();
  setup.emplace();
}

void ArmCrashRestore() {
  if (setup) setup->ArmCrashPath(CurrentSize());
}

void WriteAside(const std::string& bytes) {
  std::fflush(stdout);
  SendWithin(outputFd, bytes);
}
