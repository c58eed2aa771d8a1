// Keys from the terminal, read one key's bytes at a time, and the waits for keys and ticks.
// Only the bytes of the key being taken are read: the keys behind it stay in the terminal's
// own queue, also when the game ends, so keys typed after the last answer reach the shell.
#include "platform/terminal/terminal_input.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "console/outside_end.hpp"
#include "platform/keys/keys.hpp"
#include "platform/moves/terminfo.hpp"
#include "platform/posix/clock.hpp"
#include "platform/posix/signals.hpp"
#include "platform/terminal/growth.hpp"
#include "platform/terminal/signal_answers.hpp"
#include "platform/terminal/terminal.hpp"

namespace {

using Clock = std::chrono::steady_clock;

KeyDecoder decoder;
bool keysLearned = false;
Clock::time_point lastByte;
// A key whose last byte, or whose pause, came while the game waited; empty for bytes that
// formed no key. No further byte is read while it waits to be taken.
std::optional<std::string> decided;

bool Unfinished() { return !decided && !decoder.pending.empty(); }

// A byte the terminal holds now. A terminal in raw modes ends its input only when it hangs
// up: the game ends by the hang-up signal then, whether or not the signal itself reaches it
// (only a session's leader gets it from the terminal). A description left non-blocking
// answers "none yet" instead.
std::optional<std::uint8_t> ByteWaiting() {
  struct pollfd input {
    InputFd(), POLLIN, 0
  };
  if (poll(&input, 1, 0) <= 0) return std::nullopt;
  for (;;) {
    std::uint8_t byte = 0;
    const ssize_t got = read(InputFd(), &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return std::nullopt;
    ForgetGrowth();
    throw host::OutsideEnd{SIGHUP};
  }
}

void Settle(const Decoded& step) {
  if (step.step != Step::needMore) decided = step.step == Step::key ? step.key : std::string();
}

// Reads on while the key being read is unfinished and its next byte is there.
void ReadWaitingBytes() {
  while (!decided) {
    const std::optional<std::uint8_t> byte = ByteWaiting();
    if (!byte) return;
    lastByte = Clock::now();
    Settle(FeedByte(decoder, *byte));
  }
}

Clock::duration PauseLeft() { return lastByte + escapeWait - Clock::now(); }

// An unfinished key whose next byte has not come within the escape wait.
void SettlePause() {
  if (Unfinished() && PauseLeft() <= Clock::duration::zero()) Settle(FeedPause(decoder));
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

struct timespec Shorter(struct timespec wait, Clock::duration other) {
  const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::max(other, Clock::duration::zero()));
  if (nanos.count() >= wait.tv_sec * 1'000'000'000LL + wait.tv_nsec) return wait;
  return {static_cast<time_t>(nanos.count() / 1'000'000'000),
          static_cast<long>(nanos.count() % 1'000'000'000)};
}

}  // namespace

bool TerminalKeyWaiting() {
  if (!TerminalOpen()) return false;
  ServiceSignals();
  SettlePause();
  if (decided) return true;
  struct pollfd input {
    InputFd(), POLLIN, 0
  };
  return poll(&input, 1, 0) > 0;
}

// Reads no further than the bytes there are: an unfinished key is finished by the bytes
// and the pause that come while the game waits, so it never holds up a frame.
std::string TakeTerminalKey() {
  if (!keysLearned) LearnTerminalKeys();
  ReadWaitingBytes();
  SettlePause();
  std::string key = decided.value_or(std::string());
  decided.reset();
  return key;
}

// For a wait on keys alone, as at the notice: a key whose bytes have not all come is waited
// for, its further bytes or the pause that makes an Escape a key of its own.
std::string FinishTerminalKey() {
  std::string key = TakeTerminalKey();
  while (key.empty() && Unfinished()) {
    struct timespec wait = Shorter({1, 0}, PauseLeft());
    struct pollfd input {
      InputFd(), POLLIN, 0
    };
    if (ppoll(&input, 1, &wait, &WaitMask()) < 0) ServiceSignals();
    key = TakeTerminalKey();
  }
  return key;
}

void DiscardTerminalKeys() {
  if (TerminalOpen()) tcflush(InputFd(), TCIFLUSH);
  decoder.pending.clear();
  decided.reset();
}

// Sleeps without spinning: the held-back signals are let through only while it sleeps, so
// none of them is noticed late. While a key is unfinished, its further bytes and its pause
// (an Escape alone is a key) are taken in as they come, and the wait still ends at its tick.
bool WaitOnTerminal(std::int32_t start, bool wakeOnKey) {
  const bool open = TerminalOpen();
  const bool unfinished = open && Unfinished();
  struct timespec wait = UntilNextTick();
  if (unfinished) wait = Shorter(wait, PauseLeft());
  struct pollfd input {
    InputFd(), POLLIN, 0
  };
  const bool watchKeys = open && (wakeOnKey || unfinished);
  const int ready =
      ppoll(watchKeys ? &input : nullptr, watchKeys ? 1 : 0, &wait, open ? &WaitMask() : nullptr);
  if (unfinished) {
    ReadWaitingBytes();
    SettlePause();
  }
  return (wakeOnKey && (ready > 0 || decided)) || TicksNow() != start;
}
