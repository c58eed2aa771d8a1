// Keys from the terminal, read one key's bytes at a time, and the waits for keys and ticks.
// Only the bytes of the key being taken are read: the keys behind it stay in the terminal's
// own queue, also when the game ends, so keys typed after the last answer reach the shell.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>

#include "console/host.hpp"
#include "platform/clock.hpp"
#include "platform/keys.hpp"
#include "platform/signals.hpp"
#include "platform/terminal.hpp"
#include "platform/terminal_host.hpp"
#include "platform/terminfo.hpp"

namespace {

KeyDecoder decoder;
bool keysLearned = false;

// A terminal in raw modes ends its input only when it hangs up: the game ends by the
// hang-up signal then, whether or not the signal itself reaches it (only a session's leader
// gets it from the terminal).
std::uint8_t ReadByte() {
  for (;;) {
    std::uint8_t byte = 0;
    const ssize_t got = read(InputFd(), &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    throw host::TerminalEnd{SIGHUP};
  }
}

bool ByteArrives(std::chrono::milliseconds within) {
  const auto until = std::chrono::steady_clock::now() + within;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    struct pollfd input {
      InputFd(), POLLIN, 0
    };
    const int ready = poll(&input, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
    if (ready >= 0) return ready > 0;
    if (errno != EINTR) return true;  // the read that follows tells what is wrong
  }
}

// The terminal's own key strings, learned at its first key: a key is only read from a taken
// terminal, whose description is loaded by then.
void LearnTerminalKeys() {
  for (const std::string_view name : KeyCapabilities()) {
    std::string bytes = TerminfoString(std::string(name).c_str());
    if (!bytes.empty()) decoder.known.push_back({std::move(bytes), ScanCodeOfCapability(name)});
  }
  keysLearned = true;
}

}  // namespace

namespace host {

bool KeyWaiting() {
  if (!TerminalOpen()) return false;
  ServiceSignals();
  struct pollfd input {
    InputFd(), POLLIN, 0
  };
  return poll(&input, 1, 0) > 0;
}

// An Escape is a key of its own only when nothing follows it within a short wait.
std::string TakeKey() {
  if (!keysLearned) LearnTerminalKeys();
  Decoded step = FeedByte(decoder, ReadByte());
  while (step.step == Step::needMore)
    step = ByteArrives(escapeWait) ? FeedByte(decoder, ReadByte()) : FeedPause(decoder);
  return step.step == Step::key ? step.key : std::string();
}

void DiscardKeys() {
  if (TerminalOpen()) tcflush(InputFd(), TCIFLUSH);
  decoder.pending.clear();
}

bool TakeBreakRequest() { return TakeBreak(); }

// Sleeps without spinning: the held-back signals are let through only while it sleeps, so
// none of them is noticed late.
void SleepUntilTick(bool wakeOnKey) {
  const std::int32_t start = TicksNow();
  const bool open = TerminalOpen();
  for (;;) {
    ServiceSignals();
    const struct timespec wait = UntilNextTick();
    struct pollfd input {
      InputFd(), POLLIN, 0
    };
    const bool watchKeys = wakeOnKey && open;
    const int ready =
        ppoll(watchKeys ? &input : nullptr, watchKeys ? 1 : 0, &wait, open ? &WaitMask() : nullptr);
    if (ready > 0 || TicksNow() != start) return;
  }
}

}  // namespace host
