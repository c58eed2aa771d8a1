// The key decoder: a small state machine over the bytes of the key being read.
//
// Rules the decoder keeps:
// - A byte that can never be part of the key being read ends it: the bytes read so far are
//   thrown away unreported and the byte is read as the first byte of the next key. Such bytes
//   are, inside a UTF-8 character, every byte that is not a continuation byte, and inside an
//   escape sequence every byte outside printable ASCII (Escape too: Escape Escape is one
//   Escape, and a cut-off sequence followed by a whole one gives the whole one).
// - A continuation byte that the character cannot take (overlong forms, surrogates, beyond
//   U+10FFFF) belongs to the broken character and is dropped with it.
// - Escape followed by printable ASCII that starts no known sequence is Alt and a key, which
//   the game has no code for: both bytes are dropped.
// - Keys held with Shift, Ctrl or Alt send a further parameter (CSI 1;5A). The PC gives them
//   scan codes of their own that the game does not know, so they are dropped, not passed off
//   as the plain key.
// - What the terminal sends of its own accord is dropped whole: an X10 mouse report, ESC [ M
//   and three bytes of any value, and the strings OSC (ESC ]), DCS (ESC P), APC (ESC _), PM
//   (ESC ^) and SOS (ESC X) up to their ST (ESC \), or BEL for OSC. Their bytes are not kept.
//   An Escape inside a string that is not ST cuts the string and starts the next key; a pause
//   inside one ends it, so Alt with one of those keys costs no key typed after the wait.
#include "platform/keys/keys.hpp"

#include <array>
#include <cstddef>

#include "platform/common/glyphs.hpp"
#include "platform/common/scan_codes.hpp"

namespace {

constexpr char escape = '\x1b';
constexpr char backspace = '\b';
constexpr char enter = '\r';
constexpr std::uint8_t deleteByte = 0x7f;
constexpr std::uint8_t bell = 0x07;
constexpr std::string_view mouseReport = "\x1b[M";
constexpr std::size_t mouseReportBytes = 3;  // the button and the column and row, after ESC [ M

struct Capability {
  std::string_view name;
  std::uint8_t scanCode;
};

constexpr std::array<Capability, 22> capabilities{{
    {"kcuu1", scan::up},     {"kcud1", scan::down}, {"kcub1", scan::left}, {"kcuf1", scan::right},
    {"khome", scan::home},   {"kend", scan::end},   {"kpp", scan::pageUp}, {"knp", scan::pageDown},
    {"kich1", scan::insert}, {"kdch1", scan::del},  {"kf1", scan::f1},     {"kf2", scan::f1 + 1},
    {"kf3", scan::f1 + 2},   {"kf4", scan::f1 + 3}, {"kf5", scan::f1 + 4}, {"kf6", scan::f1 + 5},
    {"kf7", scan::f1 + 6},   {"kf8", scan::f1 + 7}, {"kf9", scan::f1 + 8}, {"kf10", scan::f1 + 9},
    {"kf11", scan::f11},     {"kf12", scan::f12},
}};

constexpr std::array<std::string_view, capabilities.size()> capabilityNames = [] {
  std::array<std::string_view, capabilities.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = capabilities[i].name;
  return names;
}();

bool Printable(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7e; }
// The byte that ends a CSI or SS3 sequence.
bool FinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7e; }
bool Continuation(std::uint8_t byte) { return byte >= 0x80 && byte <= 0xbf; }

Decoded NeedMore() { return {Step::needMore, {}}; }

Decoded Drop(KeyDecoder& decoder) {
  decoder.pending.clear();
  return {Step::dropped, {}};
}

// An empty text is no key: the bytes are dropped.
Decoded Finish(KeyDecoder& decoder, std::string key) {
  decoder.pending.clear();
  if (key.empty()) return {Step::dropped, {}};
  return {Step::key, std::move(key)};
}

std::string ScanKey(std::uint8_t scanCode) { return scan::KeyText(scanCode); }

// The bytes of a UTF-8 character that starts with this byte; 0 when it starts none.
std::size_t Utf8Length(std::uint8_t lead) {
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

// The second byte decides whether the character is overlong, a surrogate or beyond U+10FFFF.
bool SecondByteFits(std::uint8_t lead, std::uint8_t byte) {
  switch (lead) {
    case 0xe0:
      return byte >= 0xa0;
    case 0xed:
      return byte <= 0x9f;
    case 0xf0:
      return byte >= 0x90;
    case 0xf4:
      return byte <= 0x8f;
    default:
      return true;
  }
}

char32_t Utf8Character(std::string_view bytes) {
  char32_t character = static_cast<std::uint8_t>(bytes[0]) & (0x7f >> bytes.size());
  for (std::size_t i = 1; i < bytes.size(); ++i)
    character = (character << 6) | (static_cast<std::uint8_t>(bytes[i]) & 0x3f);
  return character;
}

Decoded FirstByte(KeyDecoder& decoder, std::uint8_t byte) {
  if (byte == 0) return Finish(decoder, ScanKey(scan::ctrlAt));
  // Terminals send Backspace as 127 or as 8.
  if (byte == deleteByte) return Finish(decoder, std::string(1, backspace));
  if (byte == static_cast<std::uint8_t>(escape) || Utf8Length(byte) > 0) {
    decoder.pending.assign(1, static_cast<char>(byte));
    return NeedMore();
  }
  if (byte < 0x80) return Finish(decoder, std::string(1, static_cast<char>(byte)));
  return Drop(decoder);
}

Decoded Utf8Byte(KeyDecoder& decoder, std::uint8_t byte) {
  if (!Continuation(byte)) {
    decoder.pending.clear();
    return FirstByte(decoder, byte);
  }
  const auto lead = static_cast<std::uint8_t>(decoder.pending[0]);
  if (decoder.pending.size() == 1 && !SecondByteFits(lead, byte)) return Drop(decoder);
  decoder.pending += static_cast<char>(byte);
  if (decoder.pending.size() < Utf8Length(lead)) return NeedMore();
  const int code = CodeOfCharacter(Utf8Character(decoder.pending));
  if (code < 0) return Drop(decoder);
  return Finish(decoder, std::string(1, static_cast<char>(code)));
}

std::uint8_t LetterScanCode(char final) {
  switch (final) {
    case 'A':
      return scan::up;
    case 'B':
      return scan::down;
    case 'C':
      return scan::right;
    case 'D':
      return scan::left;
    case 'H':
      return scan::home;
    case 'F':
      return scan::end;
    case 'P':
      return scan::f1;
    case 'Q':
      return scan::f1 + 1;
    case 'R':
      return scan::f1 + 2;
    case 'S':
      return scan::f1 + 3;
    default:
      return 0;
  }
}

// The VT220 numbered keys, CSI n ~.
std::uint8_t NumberedScanCode(int number) {
  switch (number) {
    case 1:
    case 7:
      return scan::home;
    case 2:
      return scan::insert;
    case 3:
      return scan::del;
    case 4:
    case 8:
      return scan::end;
    case 5:
      return scan::pageUp;
    case 6:
      return scan::pageDown;
    case 23:
      return scan::f11;
    case 24:
      return scan::f12;
    default:
      break;
  }
  if (number >= 11 && number <= 15) return static_cast<std::uint8_t>(scan::f1 + number - 11);
  if (number >= 17 && number <= 21) return static_cast<std::uint8_t>(scan::f1 + 5 + number - 17);
  return 0;
}

// body: the bytes after ESC [, up to and with the final byte.
std::string CsiKey(std::string_view body) {
  const char final = body.back();
  const std::string_view parameters = body.substr(0, body.size() - 1);
  for (const char c : parameters)
    if (c < '0' || c > '9') return {};
  if (final != '~') return parameters.empty() ? ScanKey(LetterScanCode(final)) : std::string();
  if (parameters.empty() || parameters.size() > 2) return {};
  int number = 0;
  for (const char c : parameters) number = number * 10 + (c - '0');
  return ScanKey(NumberedScanCode(number));
}

// body: the bytes after ESC O. The numeric keypad in application mode sends SS3 j to SS3 y
// for * + , - . / and the digits 0 to 9 (0x40 below them), and SS3 M for its Enter.
std::string Ss3Key(std::string_view body) {
  if (body.size() != 1) return {};
  const char final = body[0];
  if (final >= 'j' && final <= 'y') return std::string(1, static_cast<char>(final - 0x40));
  if (final == 'M') return std::string(1, enter);
  return ScanKey(LetterScanCode(final));
}

// A string of the terminal's description is used when it is Escape and printable ASCII and
// no longer than a kept key.
bool Usable(const TerminalKey& key) {
  if (key.scanCode == 0 || key.bytes.size() < 2 || key.bytes.size() > longestKey) return false;
  if (key.bytes[0] != escape) return false;
  for (std::size_t i = 1; i < key.bytes.size(); ++i)
    if (!Printable(static_cast<std::uint8_t>(key.bytes[i]))) return false;
  return true;
}

bool StringIntroducer(char introducer) {
  return introducer == ']' || introducer == 'P' || introducer == '_' || introducer == '^' ||
         introducer == 'X';
}

// Escape with printable bytes after it, held in pending, the last one just added. The
// terminal's own strings come first; one of them is decided as soon as it is complete.
Decoded EscapeSequence(KeyDecoder& decoder) {
  const std::string& pending = decoder.pending;
  for (const TerminalKey& key : decoder.known)
    if (Usable(key) && key.bytes == pending) return Finish(decoder, ScanKey(key.scanCode));
  for (const TerminalKey& key : decoder.known)
    if (Usable(key) && key.bytes.size() > pending.size() && key.bytes.starts_with(pending))
      return NeedMore();
  const char introducer = pending[1];
  if (StringIntroducer(introducer) || pending == mouseReport) return NeedMore();
  if (introducer != '[' && introducer != 'O') return Drop(decoder);
  if (pending.size() == 2) return NeedMore();
  const std::string_view body = std::string_view(pending).substr(2);
  // The Linux console's F1 to F5: CSI [ A to CSI [ E, always one byte after the second [.
  if (introducer == '[' && body[0] == '[') {
    if (body.size() == 1) return NeedMore();
    const char final = body[1];
    const bool function = final >= 'A' && final <= 'E';
    return Finish(decoder, function ? ScanKey(static_cast<std::uint8_t>(scan::f1 + final - 'A'))
                                    : std::string());
  }
  if (!FinalByte(static_cast<std::uint8_t>(body.back()))) return NeedMore();
  return Finish(decoder, introducer == '[' ? CsiKey(body) : Ss3Key(body));
}

Decoded EscapeByte(KeyDecoder& decoder, std::uint8_t byte) {
  if (!Printable(byte)) {
    decoder.pending.clear();
    return FirstByte(decoder, byte);
  }
  // Only a CSI or SS3 sequence still waiting for its final byte gets this long: no key is,
  // so its further bytes are not kept and it is dropped at its end.
  if (decoder.pending.size() == longestKey) return FinalByte(byte) ? Drop(decoder) : NeedMore();
  decoder.pending += static_cast<char>(byte);
  return EscapeSequence(decoder);
}

// pending holds ESC and the string's introducer, and an Escape just read inside the string.
Decoded StringByte(KeyDecoder& decoder, std::uint8_t byte) {
  if (decoder.pending.size() == 3) {
    if (byte == '\\') return Drop(decoder);
    decoder.pending.assign(1, escape);
    return EscapeByte(decoder, byte);
  }
  if (byte == static_cast<std::uint8_t>(escape)) {
    decoder.pending += escape;
    return NeedMore();
  }
  if (byte == bell && decoder.pending[1] == ']') return Drop(decoder);
  return NeedMore();
}

// pending holds ESC [ M and the report's bytes read so far.
Decoded MouseByte(KeyDecoder& decoder, std::uint8_t byte) {
  decoder.pending += static_cast<char>(byte);
  if (decoder.pending.size() < mouseReport.size() + mouseReportBytes) return NeedMore();
  return Drop(decoder);
}

}  // namespace

Decoded FeedByte(KeyDecoder& decoder, std::uint8_t byte) {
  if (decoder.pending.empty()) return FirstByte(decoder, byte);
  if (decoder.pending[0] != escape) return Utf8Byte(decoder, byte);
  if (decoder.pending.size() >= 2 && StringIntroducer(decoder.pending[1]))
    return StringByte(decoder, byte);
  if (decoder.pending.starts_with(mouseReport)) return MouseByte(decoder, byte);
  return EscapeByte(decoder, byte);
}

Decoded FeedPause(KeyDecoder& decoder) {
  if (decoder.pending.empty()) return NeedMore();
  if (decoder.pending.size() == 1 && decoder.pending[0] == escape)
    return Finish(decoder, std::string(1, escape));
  return Drop(decoder);
}

std::uint8_t ScanCodeOfCapability(std::string_view name) {
  for (const Capability& capability : capabilities)
    if (capability.name == name) return capability.scanCode;
  return 0;
}

std::span<const std::string_view> KeyCapabilities() { return capabilityNames; }
