// The window's keys, break request and waits: the desktop's events read into one queue of
// key texts in the order typed, the PC's own key repeat, and sleeping to the tick boundary
// while still answering the desktop.
//
// The desktop's repeats are ignored, its text input too when it belongs to one: the held key
// repeats at the PC's pace instead. Closing the window ends the game as a hang-up of its
// terminal does; hiding or minimising it holds the game until it is shown again.
#include "platform/window/window_input.hpp"

#include <SDL2/SDL.h>
#include <poll.h>

#include <algorithm>
#include <csignal>
#include <utility>

#include "console/outside_end.hpp"
#include "platform/posix/clock.hpp"
#include "platform/posix/signals.hpp"
#include "platform/window/window_connection.hpp"
#include "platform/window/window_display.hpp"
#include "platform/window/window_keys.hpp"
#include "platform/window_parts/pressed_keys.hpp"
#include "platform/window_parts/window_repeat.hpp"

namespace {

struct Input {
  PressedKeys queue;
  bool repeatText = false;  // the next text input comes with a repeat of the desktop's
  bool breakPending = false;
};

Input input;

bool Modifier(SDL_Scancode key) {
  return (key >= SDL_SCANCODE_LCTRL && key <= SDL_SCANCODE_RGUI) || key == SDL_SCANCODE_CAPSLOCK ||
         key == SDL_SCANCODE_NUMLOCKCLEAR || key == SDL_SCANCODE_SCROLLLOCK ||
         key == SDL_SCANCODE_MODE;
}

void Press(const SDL_KeyboardEvent& event) {
  input.repeatText = event.repeat != 0;
  if (event.repeat != 0 || Modifier(event.keysym.scancode)) return;
  const PressAnswer answer = KeyOfPress(event.keysym);
  switch (answer.means) {
    case PressMeans::breakKey:
      // The PC takes the break key for itself: it never reaches the queue or repeats.
      input.breakPending = true;
      input.queue.held = HeldKey{};
      return;
    case PressMeans::fullScreen:
      ToggleFullScreen();
      input.queue.held = HeldKey{};
      return;
    case PressMeans::key:
      QueuePress(input.queue, event.keysym.scancode, answer.key, RepeatClock::now());
      return;
    case PressMeans::nothing:
      PressKey(input.queue.held, event.keysym.scancode, RepeatClock::now());
      return;
  }
}

void Type(const char* text) {
  if (std::exchange(input.repeatText, false)) return;
  const std::vector<std::string> keys = KeysOfText(text);
  input.queue.keys.insert(input.queue.keys.end(), keys.begin(), keys.end());
  if (!keys.empty() && input.queue.held.key != SDL_SCANCODE_UNKNOWN &&
      input.queue.held.text.empty())
    input.queue.held.text = keys.back();
}

void GiveRepeats() { QueueRepeats(input.queue, RepeatClock::now()); }

void Answer(const SDL_Event& event) {
  if (WindowDestroyed(event)) throw host::OutsideEnd{SIGHUP};
  switch (event.type) {
    case SDL_KEYDOWN:
      Press(event.key);
      break;
    case SDL_KEYUP:
      // The repeats that came due while the key was held are the game's, even those it has
      // not asked for yet.
      GiveRepeats();
      ReleaseKey(input.queue.held, event.key.keysym.scancode);
      break;
    case SDL_TEXTINPUT:
      Type(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw host::OutsideEnd{SIGHUP};
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.queue.held = HeldKey{};
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_EXPOSED)
        MarkStale();
      break;
    case SDL_QUIT:
      throw host::OutsideEnd{SIGHUP};
    default:
      break;
  }
}

// The signals from the terminal the game was started from: those that end it, and suspend.
void AnswerSignals() {
  if (const int signal = TakeEndSignal()) throw host::OutsideEnd{signal};
  if (const int signal = TakeSuspend()) StopProcess(signal);
  TakeResume();
  TakeResize();
}

void Pump() {
  AnswerSignals();
  SDL_Event event;
  while (SDL_PollEvent(&event)) Answer(event);
  GiveRepeats();
  ShowWindowChanges();
}

struct timespec Until(RepeatClock::time_point when) {
  const auto left = std::max(when - RepeatClock::now(), RepeatClock::duration::zero());
  const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
  return {static_cast<time_t>(nanos / 1'000'000'000), static_cast<long>(nanos % 1'000'000'000)};
}

bool Sooner(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool Hidden() {
  return (SDL_GetWindowFlags(GameWindow()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

bool BreakWaiting() { return input.breakPending || BreakPending(); }

// A window that cannot be seen holds the game, as the page does while hidden: its clock
// stands still and nothing but the desktop's events and the signals wakes it, until the window
// is shown again. A display without a connection to wait on is looked at once a tick. No key
// is held through it. A break request, the window's or the terminal's, lets the game go on at
// once, so that it ends at its next print as at any break.
void HoldWhileHidden(int connection) {
  if (!Hidden()) return;
  const BreakHeld held;
  if (BreakWaiting()) return;
  HoldClock();
  input.queue.held = HeldKey{};
  while (Hidden() && !BreakWaiting()) {
    SDL_PumpEvents();
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
      struct timespec tick = UntilNextTick();
      struct pollfd events {
        connection, POLLIN, 0
      };
      const bool watch = connection >= 0;
      ppoll(watch ? &events : nullptr, watch ? 1 : 0, watch ? nullptr : &tick, &WaitMask());
    }
    Pump();
  }
  ReleaseClock();
}

}  // namespace

bool WindowKeyWaiting() {
  if (GameWindow() == nullptr) return false;
  Pump();
  return !input.queue.keys.empty();
}

std::string TakeWindowKey() { return TakePressedKey(input.queue); }

// Keys still on their way from the desktop are discarded too; the held key repeats no more.
void DiscardWindowKeys() {
  if (GameWindow() != nullptr) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  }
  DiscardPressedKeys(input.queue);
}

bool TakeWindowBreak() {
  const bool fromTerminal = TakeBreak();  // Ctrl+\ in the terminal it was started from
  return std::exchange(input.breakPending, false) || fromTerminal;
}

// SDL's own waits count whole milliseconds: the wait is made here, on the display's
// connection, to the tick boundary or the next repeat of a held key. A hidden window holds the
// game here.
void SleepInWindow(bool wakeOnKey) {
  const std::int32_t start = TicksNow();
  const bool open = GameWindow() != nullptr;
  const int connection = open ? DisplayConnection(GameWindow()) : -1;
  for (;;) {
    if (open) Pump();
    if (open) HoldWhileHidden(connection);
    if (wakeOnKey && !input.queue.keys.empty()) return;
    if (TicksNow() != start) return;
    struct timespec wait = UntilNextTick();
    const RepeatClock::time_point repeat = NextRepeat(input.queue.held);
    if (wakeOnKey && repeat != RepeatClock::time_point::max() && Sooner(Until(repeat), wait))
      wait = Until(repeat);
    struct pollfd events {
      connection, POLLIN, 0
    };
    const bool watch = connection >= 0;
    ppoll(watch ? &events : nullptr, watch ? 1 : 0, &wait, open ? &WaitMask() : nullptr);
  }
}
