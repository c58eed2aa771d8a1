// The page's keys as the game's key texts: the codes the window gives for the same keys, the
// break request and full screen, and the keys left to the browser.
#include "platform/browser/browser_keys.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace modifier;

// Feeds key presses to KeyOfPress as a key name, a physical code and modifier bits, and checks the
// answer. One table covers presses that become key texts and compares both meaning and text; the
// other covers break, full screen and presses left to the browser, and compares the meaning alone.
// Scan builds the two-character text of a key without a character: a zero, then its code, kept
// whole because the string is made from a list of characters.
std::string Scan(std::uint8_t code) { return {'\0', static_cast<char>(code)}; }

struct Press {
  const char* key;
  const char* code;
  int modifiers;
  KeyMeans means;
  // A std::string, since a scan text begins with a zero character that would end a C string at
  // once.
  std::string text;
};

TEST(BrowserKeysTest, GiveTheWindowsCodes) {
  // The key name outweighs the physical code: Numpad6 giving "6" is the digit, while Numpad4
  // giving ArrowLeft is scan code 75. Ctrl with c gives the single character 3, but Ctrl with
  // space gives a zero and then 3, so the length tells them apart.
  const Press presses[] = {
      {"y", "KeyY", 0, KeyMeans::key, "y"},
      {"Y", "KeyY", shift, KeyMeans::key, "Y"},
      {"4", "Digit4", 0, KeyMeans::key, "4"},
      {"6", "Numpad6", 0, KeyMeans::key, "6"},  // Num Lock on
      {" ", "Space", 0, KeyMeans::key, " "},
      {"\xC3\xA9", "KeyE", 0, KeyMeans::key, "\x82"},  // é, code page 437's 130
      {"ArrowLeft", "ArrowLeft", 0, KeyMeans::key, Scan(75)},
      {"ArrowLeft", "Numpad4", 0, KeyMeans::key, Scan(75)},  // Num Lock off
      {"PageDown", "Numpad3", 0, KeyMeans::key, Scan(81)},
      {"F1", "F1", 0, KeyMeans::key, Scan(59)},
      {"F10", "F10", 0, KeyMeans::key, Scan(68)},
      {"Enter", "Enter", 0, KeyMeans::key, "\r"},
      {"Enter", "NumpadEnter", 0, KeyMeans::key, "\r"},
      {"Backspace", "Backspace", 0, KeyMeans::key, "\b"},
      {"Tab", "Tab", 0, KeyMeans::key, "\t"},
      {"Escape", "Escape", 0, KeyMeans::key, "\x1b"},
      {"c", "KeyC", ctrl, KeyMeans::key, "\x03"},
      {"[", "BracketLeft", ctrl, KeyMeans::key, "\x1b"},
      {" ", "Space", ctrl, KeyMeans::key, Scan(3)},
  };
  for (const Press& press : presses) {
    // The code is traced because both ArrowLeft rows share key and modifiers.
    SCOPED_TRACE(std::string(press.code) + " " + std::to_string(press.modifiers));
    const KeyAnswer answer = KeyOfPress(press.key, press.code, press.modifiers);
    EXPECT_EQ(answer.means, press.means);
    EXPECT_EQ(answer.key, press.text);
  }
}

TEST(BrowserKeysTest, BreakFullScreenAndTheBrowsersOwn) {
  // Modifiers must match exactly: Ctrl+Pause is a break, but adding Shift hands it to the browser,
  // as Shift or Alt does with ArrowLeft.
  const Press presses[] = {
      {"Pause", "Pause", ctrl, KeyMeans::breakKey, ""},
      {"Cancel", "Pause", ctrl, KeyMeans::breakKey, ""},  // Ctrl+Break
      {"\\", "Backslash", ctrl, KeyMeans::breakKey, ""},
      {"Pause", "Pause", ctrl | shift, KeyMeans::browser, ""},
      {"Enter", "Enter", alt, KeyMeans::fullScreen, ""},
      {"r", "KeyR", ctrl, KeyMeans::browser, ""},          // reload
      {"t", "KeyT", ctrl, KeyMeans::browser, ""},          // new tab
      {"w", "KeyW", ctrl, KeyMeans::browser, ""},          // close the tab
      {"I", "KeyI", ctrl | shift, KeyMeans::browser, ""},  // developer tools
      {"Tab", "Tab", ctrl, KeyMeans::browser, ""},
      {"F5", "F5", 0, KeyMeans::browser, ""},
      {"F11", "F11", 0, KeyMeans::browser, ""},
      {"F12", "F12", 0, KeyMeans::browser, ""},
      {"ArrowLeft", "ArrowLeft", alt, KeyMeans::browser, ""},  // back
      {"a", "KeyA", meta, KeyMeans::browser, ""},
      {"ArrowLeft", "ArrowLeft", shift, KeyMeans::browser, ""},
      {"Clear", "Numpad5", 0, KeyMeans::browser, ""},
      {"\xE2\x82\xAC", "KeyE", 0, KeyMeans::browser, ""},  // €, not in code page 437
      {"Shift", "ShiftLeft", shift, KeyMeans::browser, ""},
  };
  for (const Press& press : presses) {
    // Here the key is traced, since Pause and Cancel share code and modifiers.
    SCOPED_TRACE(std::string(press.key) + " " + std::to_string(press.modifiers));
    EXPECT_EQ(KeyOfPress(press.key, press.code, press.modifiers).means, press.means);
  }
  EXPECT_TRUE(ModifierKey("Shift"));
  EXPECT_TRUE(ModifierKey("CapsLock"));
  EXPECT_FALSE(ModifierKey("a"));
}

}  // namespace
