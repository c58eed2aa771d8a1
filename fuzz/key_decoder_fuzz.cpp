// Fuzz target for the key decoder: arbitrary terminal bytes, with pauses between some of them.
//
// Input: byte 0 chooses a terminal (bit 0: one with key strings of its own), bytes 1 to 8 say
// after which bytes a pause comes (bit i % 64), the rest are the terminal's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/keys/keys.hpp"

namespace {

constexpr std::size_t headerSize = 9;

bool KnownScanCode(std::uint8_t scanCode) {
  return scanCode == 3 || (scanCode >= 59 && scanCode <= 68) || scanCode == 71 || scanCode == 72 ||
         scanCode == 73 || scanCode == 75 || scanCode == 77 || (scanCode >= 79 && scanCode <= 83) ||
         scanCode == 133 || scanCode == 134;
}

void Require(bool holds) {
  if (!holds) std::abort();
}

// lastByte is the byte just fed, or -1 after a pause.
void Check(const KeyDecoder& decoder, const Decoded& step, int lastByte) {
  const bool afterPause = lastByte < 0;
  Require(decoder.pending.size() <= longestKey);
  switch (step.step) {
    case Step::needMore:
      Require(step.key.empty());
      // A byte that asks for more is held; a pause only waits on when nothing was held.
      Require(afterPause == decoder.pending.empty());
      break;
    case Step::dropped:
      Require(step.key.empty() && decoder.pending.empty());
      break;
    case Step::key:
      Require(decoder.pending.empty());
      if (step.key.size() == 1) {
        // The Escape byte is a key only after a pause; code 27 without one is the arrow
        // character it shows, ending in a continuation byte. A byte 0 always comes with a
        // scan code.
        const bool utf8End = lastByte >= 0x80 && lastByte <= 0xbf;
        Require(step.key[0] != '\0' && (step.key[0] != '\x1b' || afterPause || utf8End));
      } else {
        Require(step.key.size() == 2 && step.key[0] == '\0' &&
                KnownScanCode(static_cast<std::uint8_t>(step.key[1])));
      }
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < headerSize) return 0;
  KeyDecoder decoder;
  if (data[0] & 1) {
    const std::string esc = "\x1b";
    decoder.known = {{esc + "[M", 59}, {esc + "A", 72}, {esc + "[2$", 82},
                     {"\x7f", 83},     {esc + "[", 71}, {esc + std::string(40, '1'), 80}};
  }
  std::uint64_t pauses = 0;
  for (std::size_t i = 1; i < headerSize; ++i) pauses = pauses << 8 | data[i];
  for (std::size_t i = headerSize; i < size; ++i) {
    Check(decoder, FeedByte(decoder, data[i]), data[i]);
    if (pauses >> ((i - headerSize) % 64) & 1) Check(decoder, FeedPause(decoder), -1);
  }
  Check(decoder, FeedPause(decoder), -1);
  return 0;
}
