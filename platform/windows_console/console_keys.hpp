// The Windows console's key records as the game's key texts: a key with a character gives
// its code page 437 code, a key without one code 0 and its PC scan code.
#pragma once

#include <windows.h>

#include <string>

enum class RecordMeans {
  nothing,   // a release, modifiers alone, keys the PC has no code for
  key,       // the key text in RecordAnswer::key
  breakKey,  // Ctrl+Break, or Ctrl+\ for keyboards without a Break key
};

struct RecordAnswer {
  RecordMeans means;
  std::string key;
};

// What the press of a key record means; a release means nothing.
RecordAnswer KeyOfRecord(const KEY_EVENT_RECORD& key);
