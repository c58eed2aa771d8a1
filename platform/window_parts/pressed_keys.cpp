// The keys pressed in the window or on the page, in order, the held key's repeats
// among them.
#include "platform/window_parts/pressed_keys.hpp"

#include <utility>

void QueuePress(PressedKeys& queue, KeyNumber key, const std::string& text,
                RepeatClock::time_point now) {
  queue.keys.push_back(text);
  PressKey(queue.held, key, now);
  queue.held.text = text;
}

void QueueRepeats(PressedKeys& queue, RepeatClock::time_point now) {
  for (long due = TakeRepeats(queue.held, now); due > 0; --due)
    queue.keys.push_back(queue.held.text);
}

std::string TakePressedKey(PressedKeys& queue) {
  if (queue.keys.empty()) return {};
  std::string key = std::move(queue.keys.front());
  queue.keys.pop_front();
  return key;
}

void DiscardPressedKeys(PressedKeys& queue) {
  queue.keys.clear();
  queue.held = HeldKey{};
}
