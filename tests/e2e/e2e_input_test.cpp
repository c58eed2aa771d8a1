// Bad input: a megabyte of random bytes, broken escape and UTF-8 sequences and a long paste,
// during play and at the prompt. The game takes them as keys and passes them over, without
// crashing, stalling or holding on to memory, and "n" still ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/game_checks.hpp"
#include "tests/e2e/game_model.hpp"

namespace e2e {
using namespace session;
namespace {

constexpr std::size_t kilobyte = 1024;
constexpr std::size_t megabyte = kilobyte * kilobyte;
constexpr std::size_t pasteSize = 64 * kilobyte;
constexpr std::size_t piece = 16 * kilobyte;
// The game keeps at most 15 keys: its memory must not follow the input.
constexpr long growthLimitKb = 8L * 1024;

// Bytes that would steer, answer the prompt, break, or suspend: a flood without them must
// leave the round and the prompt exactly as without keys.
bool Meaningful(char byte) {
  return std::string_view("46yYnN\x1c\x1a").find(byte) != std::string_view::npos;
}

std::string Flood() {
  std::string flood;
  // Escape sequences cut short, unknown or overlong; UTF-8 cut short, overlong, a surrogate,
  // beyond U+10FFFF, bytes never in UTF-8 and stray continuations; and two whole characters.
  for (const char* broken :
       {"\x1b[",        "\x1b[1;",  "\x1bO",        "\x1b[99999999999999999999~",
        "\x1b[1;5",     "\x1b[?",   "\x1b\x1b\x1b", "\x1b[200~",
        "\x1b]0;title", "\x1bP",    "\xc3",         "\xe2\x82",
        "\xf0\x9f\x98", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
        "\xff\xfe",     "\x80\x80", "\xe2\x98\xbc", "\xc3\xa9"}) {
    flood += broken;
    flood += "a";
  }
  flood += "\x1b[" + std::string(5000, '1') + "~";
  const std::string_view words = "Pasted text, a pile of chars: 0123578 ABC xz. ";
  while (flood.size() < pasteSize) flood += words;
  std::erase_if(flood, Meaningful);
  std::mt19937 random(20240229);
  std::uniform_int_distribution<int> byte(0, 255);
  while (flood.size() < pasteSize + megabyte) {
    const char c = static_cast<char>(byte(random));
    if (!Meaningful(c)) flood += c;
  }
  return flood;
}

struct Watch {
  long startKb = 0;
  long peakKb = 0;
};

void Sample(const Session& session, Watch& watch) {
  watch.peakKb = std::max(watch.peakKb, ResidentKb(session.pid));
}

// The rest of the flood at the prompt, in pieces, watching memory on the way.
void SendRest(Session& session, std::string_view rest, Watch& watch) {
  while (!rest.empty()) {
    const std::string_view part = rest.substr(0, piece);
    ASSERT_TRUE(Send(session, part))
        << "the game stopped taking keys: " << DescribeStatus(session.status);
    rest.remove_prefix(part.size());
    Sample(session, watch);
  }
}

void ExpectEndOnN(Session& session, const Watch& watch) {
  // "n" comes after every byte of the flood, so the game has taken all of them when it ends.
  ASSERT_TRUE(EndsOnN(session, Millis{15000})) << "stalled on the flood";
  EXPECT_LT(watch.peakKb - watch.startKb, growthLimitKb)
      << "resident memory grew from " << watch.startKb << " kB to " << watch.peakKb << " kB";
}

TEST(E2eInput, FloodAtThePromptIsPassedOver) {
  const auto session = Start({});
  ASSERT_TRUE(session);
  const std::vector<std::string> prompt = FirstRoundAtPrompt();
  ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  ASSERT_TRUE(WaitForRows(*session, prompt));
  Watch watch{ResidentKb(session->pid), ResidentKb(session->pid)};
  ASSERT_NO_FATAL_FAILURE(SendRest(*session, Flood(), watch));
  EXPECT_TRUE(WaitForRows(*session, prompt, {}, Millis{0}));
  ExpectEndOnN(*session, watch);
}

// During play every frame reads what the terminal holds, keeps at most 15 keys and drops the
// rest, while the flood keeps coming; the frames must go on all the same.
TEST(E2eInput, FloodDuringPlayNeitherSteersNorStalls) {
  const auto session = Start({});
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  Watch watch{ResidentKb(session->pid), ResidentKb(session->pid)};
  const std::string flood = Flood();
  std::string_view rest = flood;
  const auto until = SteadyClock::now() + defaultDeadline;
  while (!GameRow(session->screen, promptRow).starts_with(promptText)) {
    ASSERT_FALSE(session->exited) << DescribeStatus(session->status);
    ASSERT_LT(SteadyClock::now(), until) << "the round stalled under the flood:\n"
                                         << Situation(*session);
    rest.remove_prefix(SendSome(*session, rest.substr(0, piece)));
    Pump(*session, Millis{20}, true);
    Sample(*session, watch);
  }
  EXPECT_TRUE(WaitForRows(*session, FirstRoundAtPrompt()));
  ASSERT_NO_FATAL_FAILURE(SendRest(*session, rest, watch));
  ExpectEndOnN(*session, watch);
}

}  // namespace
}  // namespace e2e
