// The key decoder: terminal bytes to key texts, decided at each key's last byte.
#include "platform/keys/keys.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;

const std::string esc = "\x1b";
// Both prefixes begin with the Escape key's own byte, so a decoder cannot tell a lone Escape from
// the start of a sequence until another byte or a pause comes.
const std::string csi = esc + "[";
const std::string ss3 = esc + "O";
// Stays empty: the helpers below take an empty text as the sign that a key was dropped, so no key
// that counts may have an empty text.
const std::string noKey;  // what dropped bytes give the game

std::string Code(int code) { return std::string(1, static_cast<char>(code)); }
// A two-character string whose first character is zero. It is built from a list of characters
// because a C string would end at that zero. Up is Scan(72): the bytes 0 and 72, size 2.
std::string Scan(int scanCode) { return {'\0', static_cast<char>(scanCode)}; }

// The bytes of one key and its text, noKey when the bytes are dropped.
struct OneKey {
  std::string name;
  // Must hold at least one byte, since the check takes the last one apart from the rest. A zero
  // byte needs the s suffix, as in the Ctrl-@ case, or the string would be empty.
  std::string bytes;
  std::string key;
};

// Every byte but the last must ask for more, and the last must decide: the caller reads
// no byte of the key behind.
void ExpectDecidedAtLastByte(KeyDecoder decoder, const OneKey& c) {
  SCOPED_TRACE(c.name);
  // Walks all bytes but the last. For Up, ESC [ A, the bytes ESC and [ must each ask for more; a
  // one-byte key skips the loop. A failed ASSERT leaves this function only, so the caller goes on
  // with its next case.
  for (std::size_t i = 0; i + 1 < c.bytes.size(); ++i) {
    ASSERT_EQ(FeedByte(decoder, static_cast<std::uint8_t>(c.bytes[i])).step, Step::needMore)
        << "at byte " << i;
    // The pending bytes stay bounded however long the input is, so an endless sequence or string
    // cannot make the decoder grow.
    ASSERT_LE(decoder.pending.size(), longestKey) << "at byte " << i;
  }
  const Decoded last = FeedByte(decoder, static_cast<std::uint8_t>(c.bytes.back()));
  EXPECT_EQ(last.step, c.key.empty() ? Step::dropped : Step::key);
  EXPECT_EQ(last.key, c.key);
  // Nothing may carry over from a key or a dropped sequence. The plain letter fed next would show
  // a leftover state that the pending bytes alone do not, such as still skipping to the end of a
  // string.
  EXPECT_TRUE(decoder.pending.empty());
  EXPECT_EQ(FeedByte(decoder, 'a').key, "a") << "ready for the next key";
}

TEST(KeysTest, EachKeyIsDecidedAtItsLastByte) {
  // The malformed UTF-8 rows end at the byte that rules the character out, not at the length its
  // lead byte promises. E0 80 is dropped at its second byte, because after E0 only A0 to BF can
  // follow; ED A0 and F4 90 go the same way. In the last row the two bytes of CSI, longestKey - 3
  // digits and the tilde make exactly longestKey bytes.
  const OneKey cases[] = {
      {"letter", "a", "a"},
      {"capital", "Z", "Z"},
      {"steer left", "4", "4"},
      {"steer right", "6", "6"},
      {"space", " ", " "},
      {"tilde", "~", "~"},
      {"Enter", "\r", Code(13)},
      {"Ctrl-J", "\n", Code(10)},
      {"Tab", "\t", Code(9)},
      {"Backspace as 127", "\x7f", Code(8)},
      {"Backspace as 8", "\b", Code(8)},
      {"Ctrl-C", "\x03", Code(3)},
      {"Ctrl-Z", "\x1a", Code(26)},
      {"Ctrl-\\", "\x1c", Code(28)},
      {"Ctrl-_", "\x1f", Code(31)},
      {"Ctrl-@", "\0"s, Scan(3)},
      {"e acute", "\xc3\xa9", Code(130)},
      {"smiling face", "\xe2\x98\xba", Code(1)},
      {"leftwards arrow is code 27, as Escape is", "\xe2\x86\x90", Code(27)},
      {"light shade", "\xe2\x96\x91", Code(176)},
      {"house", "\xe2\x8c\x82", Code(127)},
      {"no-break space", "\xc2\xa0", Code(255)},
      {"euro sign has no code", "\xe2\x82\xac", noKey},
      {"emoji has no code", "\xf0\x9f\x98\x80", noKey},
      {"invalid lead byte", "\xc0", noKey},
      {"byte 255", "\xff", noKey},
      {"stray continuation byte", "\x80", noKey},
      {"overlong form", "\xe0\x80", noKey},
      {"surrogate", "\xed\xa0", noKey},
      {"beyond U+10FFFF", "\xf4\x90", noKey},
      {"overlong four-byte form", "\xf0\x8f", noKey},
      {"CSI Up", csi + "A", Scan(72)},
      {"CSI Down", csi + "B", Scan(80)},
      {"CSI Right", csi + "C", Scan(77)},
      {"CSI Left", csi + "D", Scan(75)},
      {"CSI Home", csi + "H", Scan(71)},
      {"CSI End", csi + "F", Scan(79)},
      {"SS3 Up", ss3 + "A", Scan(72)},
      {"SS3 Down", ss3 + "B", Scan(80)},
      {"SS3 Right", ss3 + "C", Scan(77)},
      {"SS3 Left", ss3 + "D", Scan(75)},
      {"SS3 Home", ss3 + "H", Scan(71)},
      {"SS3 End", ss3 + "F", Scan(79)},
      {"Home 1~", csi + "1~", Scan(71)},
      {"Insert", csi + "2~", Scan(82)},
      {"Delete", csi + "3~", Scan(83)},
      {"End 4~", csi + "4~", Scan(79)},
      {"Page Up", csi + "5~", Scan(73)},
      {"Page Down", csi + "6~", Scan(81)},
      {"Home 7~", csi + "7~", Scan(71)},
      {"End 8~", csi + "8~", Scan(79)},
      {"SS3 F1", ss3 + "P", Scan(59)},
      {"SS3 F2", ss3 + "Q", Scan(60)},
      {"SS3 F3", ss3 + "R", Scan(61)},
      {"SS3 F4", ss3 + "S", Scan(62)},
      {"F1 11~", csi + "11~", Scan(59)},
      {"F4 14~", csi + "14~", Scan(62)},
      {"F5", csi + "15~", Scan(63)},
      {"F6", csi + "17~", Scan(64)},
      {"F7", csi + "18~", Scan(65)},
      {"F8", csi + "19~", Scan(66)},
      {"F9", csi + "20~", Scan(67)},
      {"F10", csi + "21~", Scan(68)},
      {"F11", csi + "23~", Scan(133)},
      {"F12", csi + "24~", Scan(134)},
      {"Linux F1", csi + "[A", Scan(59)},
      {"Linux F3", csi + "[C", Scan(61)},
      {"Linux F5", csi + "[E", Scan(63)},
      {"keypad 4", ss3 + "t", "4"},
      {"keypad 6", ss3 + "v", "6"},
      {"keypad 0", ss3 + "p", "0"},
      {"keypad Enter", ss3 + "M", Code(13)},
      {"Alt-x", esc + "x", noKey},
      {"Alt-4 does not steer", esc + "4", noKey},
      {"back tab", csi + "Z", noKey},
      {"Ctrl-Up", csi + "1;5A", noKey},
      {"Shift-Delete", csi + "3;2~", noKey},
      {"SS3 with a modifier", ss3 + "5A", noKey},
      {"no key 16~", csi + "16~", noKey},
      {"no key 99~", csi + "99~", noKey},
      {"pasted text starts", csi + "200~", noKey},
      {"private parameter", csi + "?1A", noKey},
      {"Linux console, no such key", csi + "[F", noKey},
      {"over-long CSI", csi + std::string(40, '1') + "~", noKey},
      {"CSI just at the length kept", csi + std::string(longestKey - 3, '1') + "~", noKey},
  };
  // The decoder is passed by value, so a case that fails halfway leaves nothing behind for the
  // next one.
  for (const OneKey& c : cases) ExpectDecidedAtLastByte(KeyDecoder{}, c);
}

// Feeds bytes as a caller would that reads them as they come: each burst arrives at once,
// and when a burst leaves a key unfinished no further byte comes within escapeWait.
std::vector<std::string> Decode(KeyDecoder decoder, const std::vector<std::string>& bursts) {
  std::vector<std::string> keys;
  for (const std::string& burst : bursts) {
    // Declared outside the byte loop because the result of the burst's last byte is needed after
    // it, to tell whether the burst stopped inside a key.
    Decoded step{Step::needMore, {}};
    for (const char byte : burst) {
      step = FeedByte(decoder, static_cast<std::uint8_t>(byte));
      // A dropped key is recorded too, as an empty text, so the expected lists show where bytes
      // were thrown away. A start that is broken off by the next key leaves no entry: each byte
      // gives one result, and the breaking byte's result belongs to the new key.
      if (step.step != Step::needMore) keys.push_back(step.key);
    }
    if (step.step == Step::needMore) {
      // The pause settles what the burst left open: a lone ESC becomes the Escape key, while ESC [
      // 1 is dropped. With bytes pending it must decide, or the key would hang until the next one
      // is typed.
      step = FeedPause(decoder);
      EXPECT_NE(step.step, Step::needMore);
      keys.push_back(step.key);
    }
  }
  return keys;
}

struct Bursts {
  std::string name;
  std::vector<std::string> bursts;
  // One entry for each result other than needMore, in order, with noKey for a drop.
  std::vector<std::string> keys;
};

TEST(KeysTest, KeysInARowPausesAndBrokenSequences) {
  // The rows pin down which byte belongs to which key. In C3 then 4, the 4 cannot continue the
  // character and counts as a key, so the list is just 4. In E0 80 then a, the 80 is a
  // continuation byte and goes down with the broken character, giving noKey and then a. ESC ESC
  // gives one Escape, since the second ESC starts afresh and the pause decides it.
  const Bursts cases[] = {
      {"keys typed ahead", {"4x6\r"}, {"4", "x", "6", Code(13)}},
      {"arrows typed ahead", {csi + "D" + csi + "D" + ss3 + "C"}, {Scan(75), Scan(75), Scan(77)}},
      {"lone Escape", {esc}, {esc}},
      {"Escape, then a key after the wait", {esc, "4"}, {esc, "4"}},
      {"Escape Escape is one Escape", {esc + esc}, {esc}},
      {"Escape before a sequence", {esc + csi + "A"}, {Scan(72)}},
      {"unknown sequence, then a key", {csi + "Z6"}, {noKey, "6"}},
      {"Alt-x, then a key", {esc + "x4"}, {noKey, "4"}},
      {"cut-off sequence, then a whole one", {csi + "1" + csi + "C"}, {Scan(77)}},
      {"control byte inside a sequence", {csi + "1\r"}, {Code(13)}},
      {"over-long CSI, then a key", {csi + std::string(100, '1') + "~a"}, {noKey, "a"}},
      {"pause inside a CSI sequence", {csi + "1", "a"}, {noKey, "a"}},
      {"pause after SS3", {ss3, "P"}, {noKey, "P"}},
      {"broken character before a key", {"\xc3"s + "4"}, {"4"}},
      {"broken character before a sequence", {"\xc3"s + csi + "D"}, {Scan(75)}},
      {"broken character before a character", {"\xc3\xc3\xa9"}, {Code(130)}},
      {"continuation byte a character cannot take", {"\xe0\x80"s + "a"}, {noKey, "a"}},
      {"stray continuation bytes", {"\xa9\xa9"}, {noKey, noKey}},
      {"pause inside a character", {"\xc3", "\xa9"}, {noKey, noKey}},
      {"character without a code, then a key",
       {"\xe2\x82\xac"
        "4"},
       {noKey, "4"}},
  };
  for (const Bursts& c : cases) EXPECT_EQ(Decode(KeyDecoder{}, c.bursts), c.keys) << c.name;
}

// What a terminal sends of its own accord, a mouse report or the answer to a query, is no
// key: the whole of it is dropped at its last byte, so that neither its coordinates nor its
// text steer the ship or fill the type-ahead queue.
TEST(KeysTest, ReportsAndStringsAreNoKeys) {
  // The string terminator starts with ESC, which could also begin a new key. Inside a string that
  // ESC must therefore ask for more, and only the backslash after it ends the string.
  const std::string st = esc + "\\";
  // After CSI M exactly three bytes belong to the mouse report, whatever their values: ESC, 127 or
  // a UTF-8 lead byte there is a button or coordinate and must not start a key. BEL ends the
  // strings opened by ESC ] but is plain content in one opened by ESC P.
  const OneKey cases[] = {
      {"X10 mouse report", csi + "M" + " 66", noKey},
      {"X10 mouse report past column 95", csi + "M" + "\x20\xff\xc3", noKey},
      {"X10 mouse report of control bytes", csi + "M" + "\x1b\x1b\x7f", noKey},
      {"colour answer ended by BEL", esc + "]11;rgb:0000/0000/0000\a", noKey},
      {"colour answer ended by ST", esc + "]10;rgb:ffff/ffff/ffff" + st, noKey},
      {"title in UTF-8", esc + "]l\xc3\xa9t\xc3\xa9" + st, noKey},
      {"DCS answer", esc + "P1$r0m" + st, noKey},
      {"APC string", esc + "_Gi=1;OK" + st, noKey},
      {"PM string", esc + "^6666" + st, noKey},
      {"SOS string", esc + "X4444" + st, noKey},
      {"BEL does not end a DCS string", esc + "P\a66" + st, noKey},
  };
  for (const OneKey& c : cases) ExpectDecidedAtLastByte(KeyDecoder{}, c);
  // These rows check that dropping stops in the right place, so that real keys behind a report
  // still count. After the mouse report's three bytes, 4 and 6 come through as steering. An ESC
  // inside a string that is followed by [ instead of a backslash abandons the string, and only
  // Left is reported.
  const Bursts bursts[] = {
      {"mouse report, then steering", {csi + "M" + " 66" + "46"}, {noKey, "4", "6"}},
      {"a long answer, then sixteen keys",
       {esc + "]4;1;rgb:" + std::string(200, 'f') + "\a" + std::string(16, '6')},
       {noKey, "6", "6", "6", "6", "6", "6", "6", "6", "6", "6", "6", "6", "6", "6", "6", "6"}},
      {"Escape inside a string starts the next key", {esc + "]11;rgb" + csi + "D"}, {Scan(75)}},
      {"pause inside a string", {esc + "]11;rgb", "6"}, {noKey, "6"}},
      {"pause inside a mouse report", {csi + "M" + " 6", "6"}, {noKey, "6"}},
      {"Alt-P, then a key after the wait", {esc + "P", "6"}, {noKey, "6"}},
  };
  for (const Bursts& c : bursts) EXPECT_EQ(Decode(KeyDecoder{}, c.bursts), c.keys) << c.name;
}

TEST(KeysTest, PauseWithNothingPendingWaitsOn) {
  KeyDecoder decoder;
  // With no bytes pending a pause is no key. A caller that times out again and again while the
  // player is idle gets needMore, not a row of empty keys.
  EXPECT_EQ(FeedPause(decoder).step, Step::needMore);
  EXPECT_EQ(FeedByte(decoder, '6').key, "6");
}

// A terminal whose description names strings of its own, unlike xterm's.
KeyDecoder OtherTerminal() {
  KeyDecoder decoder;
  // Each entry pairs a byte string with its scan code. The first one clashes on purpose with the
  // start of a mouse report, which would otherwise wait for three more bytes.
  decoder.known = {
      {csi + "M", 59},   // F1 of the FreeBSD console
      {esc + "A", 72},   // Up of a VT52
      {csi + "2$", 82},  // a made-up Insert with a final byte CSI reads differently
      {"\x7f", 83},      // Delete as 127 would take Backspace
      {esc + "\x01"
             "x",
       75},  // not Escape and printable ASCII: not used
  };
  return decoder;
}

TEST(KeysTest, TerminalsOwnStringsComeFirst) {
  // CSI M has to be decided at the M here, so the description's strings are looked up before the
  // built-in reading. The last two rows show the limits: a description cannot take over 127, and
  // ESC B, which it does not list, is dropped as before.
  const OneKey cases[] = {
      {"F1 of the description", csi + "M", Scan(59)},
      {"Up of the description", esc + "A", Scan(72)},
      {"Insert of the description", csi + "2$", Scan(82)},
      {"xterm forms still known", csi + "A", Scan(72)},
      {"Insert the xterm way", csi + "2~", Scan(82)},
      {"127 stays Backspace", "\x7f", Code(8)},
      {"Alt-B still dropped", esc + "B", noKey},
  };
  for (const OneKey& c : cases) ExpectDecidedAtLastByte(OtherTerminal(), c);
  // The listed string ESC 01 x must not give Left. The control byte breaks off the Escape and is a
  // key itself, then x follows as a plain letter.
  EXPECT_EQ(Decode(OtherTerminal(), {esc + "\x01"
                                           "x"}),
            (std::vector<std::string>{Code(1), "x"}));
}

TEST(KeysTest, CapabilitiesNameTheirKeys) {
  struct Named {
    std::string_view name;
    int scanCode;
  };
  // Zero means that the name stands for no key the game knows. The row kcuu, one character short
  // of kcuu1, shows that a name must match in full.
  const Named cases[] = {
      {"kcuu1", 72}, {"kcud1", 80}, {"kcub1", 75}, {"kcuf1", 77}, {"khome", 71},
      {"kend", 79},  {"kpp", 73},   {"knp", 81},   {"kich1", 82}, {"kdch1", 83},
      {"kf1", 59},   {"kf2", 60},   {"kf9", 67},   {"kf10", 68},  {"kf11", 133},
      {"kf12", 134}, {"kf13", 0},   {"kbs", 0},    {"kcuu", 0},   {"", 0},
  };
  for (const Named& c : cases) EXPECT_EQ(ScanCodeOfCapability(c.name), c.scanCode) << c.name;

  // The set catches a name listed twice, because insert reports false the second time.
  std::set<std::string_view> names;
  for (const std::string_view name : KeyCapabilities()) {
    EXPECT_NE(ScanCodeOfCapability(name), 0) << name;
    EXPECT_TRUE(names.insert(name).second) << name << " twice";
  }
  // The loop above would pass on an empty list, so two names are asked for outright.
  EXPECT_TRUE(names.contains("kf12"));
  EXPECT_TRUE(names.contains("kdch1"));
}

}  // namespace
