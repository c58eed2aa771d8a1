// The page's keys as the game's key texts: characters in code page 437, keys without a
// character as code 0 and their PC scan code, control codes for Ctrl with a letter.
//
// The codes are those the window gives, so the game cannot tell the two apart: Shift, Ctrl or
// Alt with a key without a character drops it; the keypad with Num Lock off is the arrows and
// the keys above them, and its 5 gives nothing. Keys held with Alt or the system key, F5,
// F11 and F12, and Ctrl with the letters of the browser's tab and window shortcuts are the
// browser's: the game never sees them and the browser acts on them.
#include "platform/browser/browser_keys.hpp"

#include <array>
#include <cstdint>

#include "platform/common/scan_codes.hpp"
#include "platform/keys/keys.hpp"

namespace {

// Ctrl with these: new window, new tab, close tab, reload, the address bar, quit.
constexpr std::string_view browserLetters = "nqrtwl";

struct NamedKey {
  std::string_view name;
  std::uint8_t scanCode;
};

// By DOM key value: the keypad with Num Lock off gives the same names (its 5 gives "Clear",
// which has no code).
constexpr std::array<NamedKey, 19> noCharacter{{
    {"ArrowUp", scan::up},     {"ArrowDown", scan::down},
    {"ArrowLeft", scan::left}, {"ArrowRight", scan::right},
    {"Home", scan::home},      {"End", scan::end},
    {"PageUp", scan::pageUp},  {"PageDown", scan::pageDown},
    {"Insert", scan::insert},  {"Delete", scan::del},
    {"F1", scan::f1},          {"F2", scan::f1 + 1},
    {"F3", scan::f1 + 2},      {"F4", scan::f1 + 3},
    {"F6", scan::f1 + 5},      {"F7", scan::f1 + 6},
    {"F8", scan::f1 + 7},      {"F9", scan::f1 + 8},
    {"F10", scan::f1 + 9},
}};

KeyAnswer Key(std::string text) { return {KeyMeans::key, std::move(text)}; }
KeyAnswer Browser() { return {KeyMeans::browser, {}}; }
KeyAnswer Scan(std::uint8_t scanCode) { return Key({'\0', static_cast<char>(scanCode)}); }

// A DOM key value of one character (one code point in UTF-8), not a key's name.
bool OneCharacter(std::string_view key) {
  if (key.empty()) return false;
  const auto lead = static_cast<std::uint8_t>(key[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return key.size() == length;
}

// The character's key text in code page 437; empty when the code page has no such character.
std::string CharacterKey(std::string_view key) {
  KeyDecoder decoder;
  for (const char byte : key) {
    const Decoded step = FeedByte(decoder, static_cast<std::uint8_t>(byte));
    if (step.step == Step::key) return step.key;
  }
  return {};
}

// Ctrl with a letter or one of the keys beside them: the control codes the window gives.
KeyAnswer CtrlKey(std::string_view key) {
  if (key.size() != 1) return Browser();
  const char c = key[0];
  if (c >= 'a' && c <= 'z') {
    if (browserLetters.find(c) != std::string_view::npos) return Browser();
    return Key(std::string(1, static_cast<char>(c - 'a' + 1)));
  }
  switch (c) {
    case '[':
      return Key(std::string(1, control::ctrlLeftBracket));
    case ']':
      return Key(std::string(1, control::ctrlRightBracket));
    case ' ':
    case '2':
      return Scan(scan::ctrlAt);
    default:
      return Browser();
  }
}

}  // namespace

KeyAnswer KeyOfPress(std::string_view key, std::string_view code, int modifiers) {
  const bool shift = (modifiers & modifier::shift) != 0;
  const bool ctrl = (modifiers & modifier::ctrl) != 0;
  const bool alt = (modifiers & modifier::alt) != 0;
  const bool meta = (modifiers & modifier::meta) != 0;
  if (key == "Enter" && alt && !shift && !ctrl && !meta) return {KeyMeans::fullScreen, {}};
  // The PC's break request: Ctrl with Break, but not with Shift or Alt as well. Ctrl+Pause
  // comes as the key "Cancel" on the Pause key.
  const bool breakKey =
      code == "Pause" || key == "Pause" || key == "Cancel" || key == "\\" || code == "Backslash";
  if (breakKey && ctrl && !shift && !alt && !meta) return {KeyMeans::breakKey, {}};
  if (alt || meta) return Browser();
  if (key == "Enter") return Key(std::string(1, control::enter));
  if (key == "Backspace") return Key(std::string(1, control::backspace));
  if (key == "Tab") return ctrl ? Browser() : Key(std::string(1, control::tab));
  if (key == "Escape") return Key(std::string(1, control::escape));
  if (ctrl) return shift ? Browser() : CtrlKey(key);
  if (OneCharacter(key)) {
    std::string text = CharacterKey(key);
    if (text.empty()) return Browser();
    return Key(std::move(text));
  }
  if (shift) return Browser();
  for (const NamedKey& entry : noCharacter)
    if (entry.name == key) return Scan(entry.scanCode);
  return Browser();
}

bool ModifierKey(std::string_view key) {
  for (const std::string_view name : {"Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock",
                                      "NumLock", "ScrollLock", "Fn", "OS"})
    if (key == name) return true;
  return false;
}
