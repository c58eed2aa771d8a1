// The console's keys, one record at a time: a key is read only when the game takes it, so
// that what is typed after the game's last key stays in the console for the next program.
//
// The console repeats a held key at the system's own rate; the game gives the PC's repeat
// instead, as the window does: the console's repeated presses of a held key are dropped.
#include "platform/windows_console/console_input.hpp"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <utility>

#include "console/outside_end.hpp"
#include "platform/common/ticks.hpp"
#include "platform/window_parts/window_repeat.hpp"
#include "platform/windows_console/console_clock.hpp"
#include "platform/windows_console/console_keys.hpp"
#include "platform/windows_console/console_raw.hpp"

namespace {

// The hang-up's number on Linux: a console closed ends the game as a terminal hung up does.
constexpr int hangUp = 1;

struct Input {
  HeldKey held;
  std::deque<std::string> repeats;  // the PC's repeats that came due, not yet taken
  bool breakPending = false;
  bool resized = false;
  HANDLE timer = nullptr;
};

Input input;

// A waitable timer that keeps to the microsecond where Windows offers one; elsewhere waits
// round to the system's timer period, which is asked for at 1 ms.
HANDLE Timer() {
  if (input.timer != nullptr) return input.timer;
  constexpr DWORD highResolution = 0x2;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
  input.timer = CreateWaitableTimerExW(nullptr, nullptr, highResolution, TIMER_ALL_ACCESS);
  if (input.timer == nullptr) {
    input.timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    timeBeginPeriod(1);
  }
  return input.timer;
}

void TakeRepeatsDue() {
  const long due = TakeRepeats(input.held, RepeatClock::now());
  for (long i = 0; i < due; ++i) input.repeats.push_back(input.held.text);
}

bool Peek(INPUT_RECORD& record) {
  DWORD count = 0;
  return PeekConsoleInputW(ConsoleInput(), &record, 1, &count) && count == 1;
}

void Drop() {
  INPUT_RECORD record;
  DWORD count = 0;
  ReadConsoleInputW(ConsoleInput(), &record, 1, &count);
}

// A press of the key that is held already is the console's own repeat.
bool SystemRepeat(const KEY_EVENT_RECORD& key) {
  return key.bKeyDown && input.held.key != 0 && input.held.key == key.wVirtualScanCode + 1;
}

// Takes the records at the head that are no key of the game's; true when a key is left there.
bool KeyAtHead() {
  INPUT_RECORD record;
  while (Peek(record)) {
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      input.resized = true;
    } else if (record.EventType == KEY_EVENT) {
      const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
      if (!key.bKeyDown) ReleaseKey(input.held, key.wVirtualScanCode + 1);
      const RecordAnswer answer = KeyOfRecord(key);
      if (answer.means == RecordMeans::breakKey) input.breakPending = true;
      if (answer.means == RecordMeans::key && !SystemRepeat(key)) return true;
    }
    Drop();
  }
  return false;
}

}  // namespace

void CheckConsoleEnd() {
  if (ConsoleEnded()) throw host::OutsideEnd{hangUp};
}

bool ConsoleKeyWaiting() {
  CheckConsoleEnd();
  TakeRepeatsDue();
  return !input.repeats.empty() || KeyAtHead();
}

std::string TakeConsoleKey() {
  if (!ConsoleKeyWaiting()) return {};
  if (!input.repeats.empty()) {
    std::string key = std::move(input.repeats.front());
    input.repeats.pop_front();
    return key;
  }
  INPUT_RECORD record;
  DWORD count = 0;
  ReadConsoleInputW(ConsoleInput(), &record, 1, &count);
  const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  std::string text = KeyOfRecord(key).key;
  // The scan code numbers the physical key; 0 is kept for no key held.
  PressKey(input.held, key.wVirtualScanCode + 1, RepeatClock::now());
  input.held.text = text;
  return text;
}

void DiscardConsoleKeys() {
  while (ConsoleKeyWaiting()) TakeConsoleKey();
  input.repeats.clear();
  ReleaseKey(input.held, input.held.key);
}

bool TakeConsoleBreak() {
  CheckConsoleEnd();
  KeyAtHead();
  const bool pending = input.breakPending || TakeControlBreak();
  input.breakPending = false;
  return pending;
}

bool TakeConsoleResize() {
  KeyAtHead();
  return std::exchange(input.resized, false);
}

namespace {

// Waits for the timer, the end of the console and, when asked, the console's input.
void Wait(std::int64_t micros, bool onInput) {
  LARGE_INTEGER due;
  due.QuadPart = -std::max<std::int64_t>(micros, 1) * 10;  // relative, in 100 ns
  const HANDLE timer = Timer();
  SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE);
  const HANDLE handles[] = {ConsoleEndEvent(), timer, ConsoleInput()};
  WaitForMultipleObjects(onInput ? 3 : 2, handles, FALSE, INFINITE);
  CancelWaitableTimer(timer);
}

std::int64_t MicrosToNextRepeat() {
  const RepeatClock::time_point next = NextRepeat(input.held);
  if (next == RepeatClock::time_point::max()) return INT64_MAX;
  const auto left =
      std::chrono::duration_cast<std::chrono::microseconds>(next - RepeatClock::now());
  return std::max<std::int64_t>(left.count(), 0) + 1;
}

}  // namespace

// A key left unread at the head keeps the input signalled: then only the timer is waited on.
void SleepOnConsole(bool wakeOnKey) {
  const std::int32_t start = ConsoleTicks();
  for (;;) {
    const bool waiting = ConsoleKeyWaiting();
    if (wakeOnKey && waiting) return;
    if (ConsoleTicks() != start) return;
    std::int64_t wait = MicrosToNextTick(ConsoleMicros());
    if (wakeOnKey) wait = std::min(wait, MicrosToNextRepeat());
    Wait(wait, !waiting);
  }
}

void AwaitConsoleInput(unsigned long milliseconds) {
  CheckConsoleEnd();
  Wait(static_cast<std::int64_t>(milliseconds) * 1000, true);
}
