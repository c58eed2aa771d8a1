// The window's keys as the game's key texts: characters from text input, keys without a
// character as code 0 and their PC scan code, and the keys the window keeps for itself.
//
// The codes are those the terminal's key decoder gives for the same keys, so the game cannot
// tell the two apart: Shift, Ctrl or Alt held with a key without a character drops it, as a
// terminal's modified sequence is dropped; the keypad with Num Lock off is the arrows and the
// keys above them, and its 5 gives nothing.
#include "platform/window/window_keys.hpp"

#include <array>
#include <cstdint>

#include "platform/common/scan_codes.hpp"
#include "platform/keys/keys.hpp"

namespace {

struct ScanKey {
  SDL_Scancode key;
  std::uint8_t scanCode;
};

constexpr std::array<ScanKey, 21> noCharacter{{
    {SDL_SCANCODE_UP, scan::up},         {SDL_SCANCODE_DOWN, scan::down},
    {SDL_SCANCODE_LEFT, scan::left},     {SDL_SCANCODE_RIGHT, scan::right},
    {SDL_SCANCODE_HOME, scan::home},     {SDL_SCANCODE_END, scan::end},
    {SDL_SCANCODE_PAGEUP, scan::pageUp}, {SDL_SCANCODE_PAGEDOWN, scan::pageDown},
    {SDL_SCANCODE_INSERT, scan::insert}, {SDL_SCANCODE_DELETE, scan::del},
    {SDL_SCANCODE_F1, scan::f1},         {SDL_SCANCODE_F2, scan::f1 + 1},
    {SDL_SCANCODE_F3, scan::f1 + 2},     {SDL_SCANCODE_F4, scan::f1 + 3},
    {SDL_SCANCODE_F5, scan::f1 + 4},     {SDL_SCANCODE_F6, scan::f1 + 5},
    {SDL_SCANCODE_F7, scan::f1 + 6},     {SDL_SCANCODE_F8, scan::f1 + 7},
    {SDL_SCANCODE_F9, scan::f1 + 8},     {SDL_SCANCODE_F10, scan::f1 + 9},
    {SDL_SCANCODE_F12, scan::f12},
}};

// The keypad with Num Lock off; with it on, its digits come as text input.
constexpr std::array<ScanKey, 11> keypad{{
    {SDL_SCANCODE_KP_8, scan::up},
    {SDL_SCANCODE_KP_2, scan::down},
    {SDL_SCANCODE_KP_4, scan::left},
    {SDL_SCANCODE_KP_6, scan::right},
    {SDL_SCANCODE_KP_7, scan::home},
    {SDL_SCANCODE_KP_1, scan::end},
    {SDL_SCANCODE_KP_9, scan::pageUp},
    {SDL_SCANCODE_KP_3, scan::pageDown},
    {SDL_SCANCODE_KP_0, scan::insert},
    {SDL_SCANCODE_KP_PERIOD, scan::del},
    {SDL_SCANCODE_KP_5, 0},
}};

PressAnswer Key(std::string text) { return {PressMeans::key, std::move(text)}; }
PressAnswer Nothing() { return {PressMeans::nothing, {}}; }
PressAnswer Scan(std::uint8_t scanCode) {
  if (scanCode == 0) return Nothing();
  return Key(scan::KeyText(scanCode));
}

// Ctrl with a letter or one of the keys beside them: the control codes of text input.
PressAnswer CtrlKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z)
    return Key(std::string(1, static_cast<char>(key - SDLK_a + 1)));
  switch (key) {
    case SDLK_LEFTBRACKET:
      return Key(std::string(1, control::ctrlLeftBracket));
    case SDLK_RIGHTBRACKET:
      return Key(std::string(1, control::ctrlRightBracket));
    case SDLK_SPACE:
    case SDLK_2:
      return Scan(scan::ctrlAt);
    default:
      return Nothing();
  }
}

}  // namespace

PressAnswer KeyOfPress(const SDL_Keysym& key) {
  const bool shift = (key.mod & KMOD_SHIFT) != 0;
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool numLock = (key.mod & KMOD_NUM) != 0;
  if (key.scancode == SDL_SCANCODE_F11 && !shift && !ctrl && !alt)
    return {PressMeans::fullScreen, {}};
  if (key.sym == SDLK_RETURN && alt && !shift && !ctrl) return {PressMeans::fullScreen, {}};
  // The PC's break request: Ctrl with Break, but not with Shift or Alt as well.
  const bool breakKey = key.scancode == SDL_SCANCODE_PAUSE || key.sym == SDLK_BACKSLASH;
  if (breakKey && ctrl && !shift && !alt) return {PressMeans::breakKey, {}};
  if (alt) return Nothing();
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key(std::string(1, control::enter));
    case SDLK_BACKSPACE:
      return Key(std::string(1, control::backspace));
    case SDLK_TAB:
      return Key(std::string(1, control::tab));
    case SDLK_ESCAPE:
      return Key(std::string(1, control::escape));
    default:
      break;
  }
  if (ctrl) {
    PressAnswer answer = CtrlKey(key.sym);
    if (answer.means == PressMeans::key) return answer;
  }
  if (shift || ctrl) return Nothing();
  for (const ScanKey& entry : noCharacter)
    if (entry.key == key.scancode) return Scan(entry.scanCode);
  if (!numLock)
    for (const ScanKey& entry : keypad)
      if (entry.key == key.scancode) return Scan(entry.scanCode);
  return Nothing();
}

std::vector<std::string> KeysOfText(const char* utf8) {
  KeyDecoder decoder;
  std::vector<std::string> keys;
  for (const char* at = utf8; *at != '\0'; ++at) {
    const Decoded step = FeedByte(decoder, static_cast<std::uint8_t>(*at));
    if (step.step == Step::key) keys.push_back(step.key);
  }
  return keys;
}
