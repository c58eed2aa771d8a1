// Terminal input bytes to the game's key texts: one code page 437 code, or code 0 and the
// PC keyboard scan code of a key without a character code.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How long a lone Escape waits for the rest of a sequence.
constexpr std::chrono::milliseconds escapeWait{25};

// The most bytes of one key that are kept. An escape sequence that runs longer is read on to
// its end and dropped.
constexpr std::size_t longestKey = 32;

// A key string that the terminal's description names, and the scan code of its key.
struct TerminalKey {
  std::string bytes;
  std::uint8_t scanCode;
};

struct KeyDecoder {
  // From the terminal's description; the common xterm, VT and Linux console forms are known
  // besides. Only strings of Escape and printable ASCII are used: a description's string
  // without Escape would take a byte the game reads as a character (some give Delete as 127,
  // which is Backspace here).
  std::vector<TerminalKey> known;
  std::string pending;  // bytes of the key being read
};

enum class Step { needMore, key, dropped };

struct Decoded {
  Step step;
  std::string key;  // the key text when step is Step::key
};

// One more byte of the key being read. The answer is key or dropped exactly at a key's last
// byte, so that the caller reads no byte of the next key.
Decoded FeedByte(KeyDecoder& decoder, std::uint8_t byte);

// No further byte came within escapeWait of the last one: a lone Escape is the Escape key,
// anything else unfinished is dropped. With nothing pending it stays needMore.
Decoded FeedPause(KeyDecoder& decoder);

// The scan code of a terminfo key capability name ("kcuu1", "kf11", ...), 0 when it is not
// one the game knows.
std::uint8_t ScanCodeOfCapability(std::string_view name);

// Every capability name ScanCodeOfCapability knows, for the platform to look up in terminfo.
std::span<const std::string_view> KeyCapabilities();
