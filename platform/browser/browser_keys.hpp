// The page's keys as the game's key texts, the same the window gives for the same keys, and
// the keys left to the browser.
#pragma once

#include <string>
#include <string_view>

#include "platform/browser/page_calls.hpp"

// The modifiers held with a key, as the page reports them.
namespace modifier {
constexpr int shift = seam::modifierShift;
constexpr int ctrl = seam::modifierCtrl;
constexpr int alt = seam::modifierAlt;
constexpr int meta = seam::modifierMeta;
}  // namespace modifier

enum class KeyMeans {
  browser,     // the browser's own: modifiers alone, its shortcuts, keys the PC has no code for
  key,         // the key text in KeyAnswer::key
  breakKey,    // Ctrl+Pause, Ctrl+Break, or Ctrl+\ for keyboards without a Pause key
  fullScreen,  // Alt+Enter
};

struct KeyAnswer {
  KeyMeans means;
  std::string key;
};

// What a key press means: its DOM key value (a character, or a name such as "ArrowLeft", which
// is also what the keypad gives with Num Lock off), its DOM code (the physical key) and the
// modifiers held.
KeyAnswer KeyOfPress(std::string_view key, std::string_view code, int modifiers);

// A modifier or lock key pressed alone, which leaves a held key repeating.
bool ModifierKey(std::string_view key);
