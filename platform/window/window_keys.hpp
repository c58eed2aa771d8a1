// The window's keys as the game's key texts: characters from text input, keys without a
// character as code 0 and their PC scan code, and the keys the window keeps for itself.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <string>
#include <vector>

enum class PressMeans {
  nothing,     // modifiers alone, keys the PC has no code for, keys whose text input follows
  key,         // the key text in PressAnswer::key
  breakKey,    // Ctrl+Break, or Ctrl+\ for keyboards without a Pause key
  fullScreen,  // F11 or Alt+Enter
};

struct PressAnswer {
  PressMeans means;
  std::string key;
};

// What a key press means. Keys with a character come as text input after their press and
// give nothing here, except those that text input leaves out: Enter, Backspace, Tab, Escape
// and the Ctrl combinations.
PressAnswer KeyOfPress(const SDL_Keysym& key);

// The key texts of typed text (UTF-8): one per character that code page 437 has.
std::vector<std::string> KeysOfText(const char* utf8);
