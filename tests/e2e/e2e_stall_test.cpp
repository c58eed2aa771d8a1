// A terminal that holds the game up: Escape bytes that never finish a key, output that the
// terminal stops taking (a stalled session), a file description left non-blocking. Frames
// keep coming at their ticks, an ending signal acts at once, and the terminal comes back.
#include <fcntl.h>
#include <signal.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "tests/e2e/game_checks.hpp"
#include "tests/e2e/game_model.hpp"

namespace e2e {
using namespace session;
namespace {

// Closer together than the wait that tells a lone Escape from a sequence.
constexpr Millis byteGap{15};
// Long enough for a signal that acts at once; a signal held back by the stream or the
// stalled terminal never acts while it lasts.
constexpr Millis signalDeadline{4000};

struct EscapeStream {
  const char* name;
  std::string_view cycle;  // sent a byte at a time, over and over
};

void PrintTo(const EscapeStream& stream, std::ostream* out) { *out << stream.name; }

// Sends the stream's bytes one at a time, byteGap apart, until done() or the deadline.
template <typename Done>
bool StreamUntil(Session& session, std::string_view cycle, Millis deadline, Done done) {
  const auto until = SteadyClock::now() + deadline;
  for (std::size_t sent = 0; !done(); ++sent) {
    if (SteadyClock::now() >= until) return false;
    SendSome(session, cycle.substr(sent % cycle.size(), 1));
    const auto next = SteadyClock::now() + byteGap;
    while (SteadyClock::now() < next)
      Pump(session, std::chrono::duration_cast<Millis>(next - SteadyClock::now()));
  }
  return true;
}

class E2eEscapeStream : public testing::TestWithParam<EscapeStream> {};

// The first round without keys plays to its crash while the stream goes on, as it plays
// without it: none of the bytes is a key. At the prompt, the terminate signal ends the game
// while the bytes still come.
TEST_P(E2eEscapeStream, FramesKeepTheirTicksAndTheEndActsAtOnce) {
  const auto session = Start({});
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  const auto atPrompt = [&] {
    return GameRow(session->screen, promptRow).starts_with(promptText) || session->exited;
  };
  ASSERT_TRUE(StreamUntil(*session, GetParam().cycle, defaultDeadline, atPrompt))
      << "the frames stopped under the stream:\n"
      << Situation(*session);
  EXPECT_TRUE(WaitForRows(*session, FirstRoundAtPrompt(), {}, Millis{0}));
  SendSignal(*session, SIGTERM);
  EXPECT_TRUE(StreamUntil(*session, GetParam().cycle, signalDeadline, [&] {
    return session->exited;
  })) << "the terminate signal waited for the stream to stop";
  ASSERT_TRUE(WaitForExit(*session)) << Situation(*session);
  EXPECT_TRUE(DiedOf(*session, SIGTERM));
  EXPECT_TRUE(TerminalGivenBack(*session));
}

TEST_P(E2eEscapeStream, TerminateActsAtOnceDuringPlay) {
  const auto session = Start({});
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  StreamUntil(*session, GetParam().cycle, Millis{300}, [] { return false; });
  SendSignal(*session, SIGTERM);
  EXPECT_TRUE(StreamUntil(*session, GetParam().cycle, signalDeadline, [&] {
    return session->exited;
  })) << "the terminate signal waited for the stream to stop";
  ASSERT_TRUE(WaitForExit(*session)) << Situation(*session);
  EXPECT_TRUE(DiedOf(*session, SIGTERM));
  EXPECT_TRUE(TerminalGivenBack(*session));
}

INSTANTIATE_TEST_SUITE_P(Streams, E2eEscapeStream,
                         testing::Values(EscapeStream{"LoneEscapes", "\x1b"},
                                         EscapeStream{"UnfinishedCsi", "\x1b[1;"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An unfinished key never holds the game up, yet its pause is still seen: an Escape alone at
// the prompt is the Escape key, so the "n" after it is a key of its own and ends the game.
TEST(E2eEscapeAlone, IsAKeyOnceNothingFollows) {
  const auto session = Start({});
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  ASSERT_TRUE(Send(*session, "\x1b"));
  Pump(*session, Millis{200});
  EXPECT_TRUE(EndsOnN(*session)) << "the Escape took the \"n\" as Alt+n";
}

class E2eStall : public testing::TestWithParam<bool> {};

// The terminal stops taking output, as a stalled session's does, in play or before the game
// has set it up: the game waits to write, and the terminate signal ends it there. The
// restore's bytes cannot go out, but the modes come back all the same.
TEST_P(E2eStall, TerminateActsWhileTheTerminalTakesNoOutput) {
  const bool fromTheStart = GetParam();
  SessionOptions options;
  options.outputStopped = fromTheStart;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  if (!fromTheStart) {
    ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
    ASSERT_EQ(tcflow(session->slave, TCOOFF), 0);
  }
  Pump(*session, Millis{400});  // output that cannot go out
  SendSignal(*session, SIGTERM);
  const bool ended = WaitForExit(*session, signalDeadline);
  tcflow(session->slave, TCOON);
  ASSERT_TRUE(ended) << "the terminate signal waited for the terminal";
  EXPECT_TRUE(DiedOf(*session, SIGTERM));
  EXPECT_EQ(ModeDifference(session->before, Modes(*session)), "");
}

INSTANTIATE_TEST_SUITE_P(When, E2eStall, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FromTheStart" : "InPlay"; });

// A description an earlier program left non-blocking, on a terminal that pauses its output
// for a moment (a slow link): the game plays whole, ends on "n" with the terminal given
// back, and leaves the description's flags as it found them.
TEST(E2eNonBlocking, PlaysWholeOnADescriptionLeftNonBlocking) {
  SessionOptions options;
  options.nonBlocking = true;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  ASSERT_EQ(tcflow(session->slave, TCOOFF), 0);
  Pump(*session, Millis{400});
  tcflow(session->slave, TCOON);
  ASSERT_TRUE(WaitForRows(*session, FirstRoundAtPrompt())) << Situation(*session);
  EXPECT_TRUE(EndsOnN(*session));
  EXPECT_TRUE(fcntl(session->slave, F_GETFL) & O_NONBLOCK) << "the description's flags changed";
}

}  // namespace
}  // namespace e2e
