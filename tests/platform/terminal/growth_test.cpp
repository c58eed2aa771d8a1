// The growth record: the terminal gets back the size it was found in only when the game's own
// request grew it and nothing has resized it since.
#include "platform/terminal/growth.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr TerminalSize small{20, 30};
constexpr TerminalSize fitting{25, 40};
constexpr TerminalSize other{30, 50};

const std::string backToSmall = "\x1b[8;20;30t";

// What happened to the terminal after the game asked it to grow from small to fitting.
enum class Event { grew, noAnswer, resizedTo, forgotten };

struct Step {
  Event event;
  TerminalSize size{};
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  TerminalSize now;
  std::string back;
};

void Apply(const Step& step) {
  switch (step.event) {
    case Event::grew:
      RecordGrowth(small, step.size);
      break;
    case Event::noAnswer:
      RecordUnansweredRequest(small, fitting);
      break;
    case Event::resizedTo:
      NoteResize(step.size);
      break;
    case Event::forgotten:
      ForgetGrowth();
      break;
  }
}

class Growth : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ForgetGrowth(); }
  void TearDown() override { ForgetGrowth(); }
};

TEST_P(Growth, GivesBackOnlyWhatTheGameGrew) {
  for (const Step& step : GetParam().steps) Apply(step);
  EXPECT_EQ(SizeBack(GetParam().now), GetParam().back);
}

INSTANTIATE_TEST_SUITE_P(
    Record, Growth,
    ::testing::Values(
        Case{"NeverGrown", {}, fitting, ""},
        Case{"GrownAndUntouched", {{Event::grew, fitting}}, fitting, backToSmall},
        // The player's own resize since: the size is theirs, not the game's to undo.
        Case{"GrownThenResizedByThePlayer", {{Event::grew, fitting}}, other, ""},
        Case{"GrownThenHungUp", {{Event::grew, fitting}, {Event::forgotten}}, fitting, ""},
        // A request answered over a slow link, after the wait for it ended.
        Case{"LateAnswer", {{Event::noAnswer}, {Event::resizedTo, fitting}}, fitting, backToSmall},
        Case{"NoAnswerAtAll", {{Event::noAnswer}}, small, ""},
        // Another resize came first: a later one to the size asked for is the player's.
        Case{"PlayerResizedBeforeTheAnswer",
             {{Event::noAnswer}, {Event::resizedTo, other}, {Event::resizedTo, fitting}},
             fitting,
             ""},
        Case{"ForgottenBeforeTheAnswer",
             {{Event::noAnswer}, {Event::forgotten}, {Event::resizedTo, fitting}},
             fitting,
             ""},
        // A resize after a growth that already counted does not disturb it.
        Case{"GrownThenResizedBackToTheGrownSize",
             {{Event::grew, fitting}, {Event::resizedTo, other}},
             fitting,
             backToSmall}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
