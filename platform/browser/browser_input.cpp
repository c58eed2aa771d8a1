// The page's keys, break request and waits: the page's key events read into one queue of key
// texts in the order typed, the PC's own key repeat, and the sleep to the due tick.
//
// The page calls in here from its event handlers, also while the game sleeps; the browser's
// own repeats are ignored, the held key repeats at the PC's pace instead.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <utility>
#include <vector>

#include "platform/browser/browser_clock.hpp"
#include "platform/browser/browser_input.hpp"
#include "platform/browser/browser_keys.hpp"
#include "platform/browser/page_calls.hpp"
#include "platform/window_parts/pressed_keys.hpp"
#include "platform/window_parts/window_repeat.hpp"

namespace {

// What one key event's key value and code fit in; longer ones are no keys of the PC's.
constexpr std::size_t eventText = 64;

struct Input {
  PressedKeys queue;
  bool breakPending = false;
  std::vector<std::string> codes;  // the physical keys met so far, numbered from 1
  std::array<char, eventText> key{};
  std::array<char, eventText> code{};
};

Input input;

// The number of the event's physical key, for the repeat.
KeyNumber NumberOfCode() {
  const std::string code(input.code.data());
  const auto known = std::find(input.codes.begin(), input.codes.end(), code);
  if (known != input.codes.end()) return static_cast<KeyNumber>(known - input.codes.begin()) + 1;
  input.codes.push_back(code);
  return static_cast<KeyNumber>(input.codes.size());
}

// The clock is read only while a key repeats.
void GiveRepeats() {
  if (NextRepeat(input.queue.held) != RepeatClock::time_point::max())
    QueueRepeats(input.queue, RepeatClock::now());
}

double MillisecondsUntilRepeat() {
  const RepeatClock::time_point next = NextRepeat(input.queue.held);
  if (next == RepeatClock::time_point::max()) return std::numeric_limits<double>::infinity();
  const std::chrono::duration<double, std::milli> left = next - RepeatClock::now();
  return std::max(left.count(), 0.0);
}

}  // namespace

// What the page answers to a key event (page_calls.hpp).
enum PageAnswer {
  browsers = seam::answerBrowsers,
  taken = seam::answerTaken,
  fullScreen = seam::answerFullScreen
};

extern "C" {

// Where the page writes a key event's key value and code, in UTF-8, before it calls in.
EMSCRIPTEN_KEEPALIVE char* mirval_key_buffer() { return input.key.data(); }
EMSCRIPTEN_KEEPALIVE char* mirval_code_buffer() { return input.code.data(); }
EMSCRIPTEN_KEEPALIVE int mirval_text_size() { return static_cast<int>(eventText); }

EMSCRIPTEN_KEEPALIVE int mirval_key_down(int modifiers, int browserRepeat) {
  const std::string_view key(input.key.data());
  if (ModifierKey(key)) return browsers;
  const KeyAnswer answer = KeyOfPress(key, input.code.data(), modifiers);
  switch (answer.means) {
    case KeyMeans::breakKey:
      // The PC takes the break key for itself: it never reaches the queue or repeats.
      if (browserRepeat == 0) input.breakPending = true;
      input.queue.held = HeldKey{};
      return taken;
    case KeyMeans::fullScreen:
      input.queue.held = HeldKey{};
      return browserRepeat != 0 ? taken : fullScreen;
    case KeyMeans::key:
      if (browserRepeat != 0) return taken;
      QueuePress(input.queue, NumberOfCode(), answer.key, RepeatClock::now());
      return taken;
    case KeyMeans::browser:
      if (browserRepeat == 0) PressKey(input.queue.held, NumberOfCode(), RepeatClock::now());
      return browsers;
  }
  return browsers;
}

// The repeats that came due while the key was held are the game's, even those it has not
// asked for yet.
EMSCRIPTEN_KEEPALIVE void mirval_key_up() {
  GiveRepeats();
  ReleaseKey(input.queue.held, NumberOfCode());
}

// The page lost the keyboard or was hidden: no key is held any more.
EMSCRIPTEN_KEEPALIVE void mirval_let_go() { input.queue.held = HeldKey{}; }

}  // extern "C"

bool PageKeyWaiting() {
  GiveRepeats();
  return !input.queue.keys.empty();
}

std::string TakePageKey() { return TakePressedKey(input.queue); }

void DiscardPageKeys() { DiscardPressedKeys(input.queue); }

bool TakePageBreak() { return std::exchange(input.breakPending, false); }

// The page's sleep is one timer to the due tick, ended sooner by a key when asked or by a held
// key's repeat; a sleep that ends early is slept on to the tick.
void SleepOnPage(std::int32_t due, bool wakeOnKey) {
  const std::int32_t start = PageTicks();
  for (;;) {
    GiveRepeats();
    if (wakeOnKey && !input.queue.keys.empty()) return;
    const std::int32_t now = PageTicks();
    if (now >= due || now < start) return;
    double wait = UntilPageTick(due);
    if (wakeOnKey) wait = std::min(wait, MillisecondsUntilRepeat());
    mirval_sleep(wait, wakeOnKey ? 1 : 0);
  }
}
