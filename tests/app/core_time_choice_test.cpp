// Choosing the time per move on the options screen (steps, typing, keys),
// leaving Options without its choices, and the questions asked before a
// game in progress is given up.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/app/core/confirmation.h"
#include "client/app/core/game_flow.h"
#include "client/app/core/menu_layout.h"
#include "client/app/core/options_choice.h"
#include "client/app/core/time_choice.h"

namespace korvo::app {
namespace {

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kReturn = 13;
constexpr unsigned char kEscape = 27;

TEST(TimeSteps, StepsGrowWithTheTimeAndStopAtTheBounds) {
  const struct {
    int from, up, down;
  } cases[] = {
      {30, 60, 30},        // the shortest time goes no lower
      {90, 120, 60},       // 30 s steps below two minutes
      {120, 180, 90},      // from 2:00 up a minute, down 30 s
      {570, 600, 540},     // minutes below ten
      {600, 900, 540},     // from 10:00 up five minutes
      {3600, 3600, 3300},  // the longest time goes no higher
      {605, 900, 600},     // a time between steps goes to the next step that way
      {125, 180, 120},    {35, 60, 30},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(steppedTimeLimit(c.from, 1), c.up) << c.from;
    EXPECT_EQ(steppedTimeLimit(c.from, -1), c.down) << c.from;
  }
  int steps = 0;
  for (int t = kShortestTimeLimit; t < kLongestTimeLimit && steps < 100; t = steppedTimeLimit(t, 1)) ++steps;
  EXPECT_LE(steps, 25) << "from the shortest time to the longest in a few presses";
}

TEST(TimeTyping, MinutesOrMinutesAndSecondsWithinTheBounds) {
  const struct {
    const char* typed;
    std::optional<int> seconds;
  } cases[] = {
      {"5", 300},
      {"2:30", 150},
      {"0:45", 45},
      {":45", 45},
      {"60", 3600},
      {"60:00", 3600},
      {"90", 3600},  // kept within the bounds
      {"0:10", 30},
      {"0", 30},
      {"2:33", 155},  // in steps of 5 seconds, the nearest
      {"", std::nullopt},
      {"2:75", std::nullopt},
      {"2:5", std::nullopt},
      {"2:", std::nullopt},
      {"123", std::nullopt},
      {":", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(typedTimeLimit(c.typed), c.seconds) << '"' << c.typed << '"';
}

// Types `keys` one by one into the time row.
std::string typed(const std::string& keys, int& limit, TimeEntry& entry) {
  for (const char k : keys) timeKey(static_cast<unsigned char>(k), limit, entry);
  return std::string(entry.text());
}

TEST(TimeKeys, TypingStepsReturnAndEscape) {
  int limit = 600;
  TimeEntry entry;
  EXPECT_EQ(typed("1:3", limit, entry), "1:3");
  EXPECT_EQ(limit, 600) << "nothing is taken before Return";
  EXPECT_EQ(typed("::0x", limit, entry), "1:30") << "one colon; signs that are not a time are not typed";
  EXPECT_EQ(typed("12", limit, entry), "1:301") << "five signs at most";
  timeKey(kBackspace, limit, entry);
  EXPECT_TRUE(timeKey(kReturn, limit, entry));
  EXPECT_EQ(limit, 90);
  EXPECT_FALSE(entry.typing());

  typed("7", limit, entry);
  EXPECT_TRUE(timeKey(kEscape, limit, entry));
  EXPECT_EQ(limit, 90) << "Escape drops what was typed";
  EXPECT_FALSE(entry.typing());
  EXPECT_FALSE(timeKey(kEscape, limit, entry)) << "with nothing typed Escape is not the time row's";

  typed("9:99", limit, entry);
  timeKey(kReturn, limit, entry);
  EXPECT_EQ(limit, 90) << "what is not a time is dropped";
  EXPECT_FALSE(entry.typing());

  typed("4", limit, entry);
  timeKey('+', limit, entry);
  EXPECT_EQ(limit, 120) << "a step goes from the time, not from what was typed";
  EXPECT_FALSE(entry.typing());
  timeKey('-', limit, entry);
  EXPECT_EQ(limit, 90);
  EXPECT_FALSE(timeKey('x', limit, entry));
}

TEST(OptionsCancel, TheChoicesAsTheScreenFoundThemComeBack) {
  GameFlow flow;
  flow.setEngines(
      {engine::EngineSpec{"UM", {"um"}, 10, "--level", 0}, engine::EngineSpec{"DOIS", {"dois"}, 0, "", 0}});
  ClientState& s = flow.state();
  flow.cycleOpponent();
  const Settings before = optionsNow(flow);
  const Label* row = s.opponentRow;
  s.boardSize = 9;
  s.handicap = 4;
  s.komiHalfPoints = 1;
  s.komiEntry.type('7');
  s.scene = kUniverseScene;
  timeKey('+', s.timeLimit, s.timeEntry);
  typed("3", s.timeLimit, s.timeEntry);
  flow.cycleOpponent();
  ASSERT_EQ(flow.opponentName(), "DOIS");

  restoreOptions(flow, before);
  const Settings after = optionsNow(flow);
  EXPECT_EQ(after.boardSize, 19);
  EXPECT_EQ(after.handicap, 0);
  EXPECT_EQ(after.komiHalfPoints, 13);
  EXPECT_FALSE(s.komiEntry.typing()) << "a komi half typed goes too";
  EXPECT_EQ(after.scene, kTempleScene);
  EXPECT_EQ(after.timeLimit, before.timeLimit);
  EXPECT_EQ(after.opponent, "UM");
  EXPECT_EQ(s.opponentRow, row);
  EXPECT_EQ(s.opponentLevels, 10);
  EXPECT_FALSE(s.timeEntry.typing()) << "a time half typed goes too";
}

TEST(Confirmation, ResigningOrQuittingAGameInProgressAsksFirst) {
  const struct {
    Phase phase;
    int item;
    const Message* asked;
  } cases[] = {
      {Phase::Playing, kResignItem, &messages::kResignQuestion},
      {Phase::Playing, kExitItem, &messages::kQuitQuestion},
      {Phase::Marking, kResignItem, &messages::kResignQuestion},
      {Phase::Marking, kExitItem, &messages::kQuitQuestion},
      {Phase::Playing, kBackToGameItem, nullptr},
      // With a result, a file's game or none on, nothing is given up.
      {Phase::Counted, kResignItem, nullptr},
      {Phase::Replay, kExitItem, nullptr},
      {Phase::Review, kExitItem, nullptr},
      {Phase::Title, kExitItem, nullptr},
  };
  for (const auto& c : cases) {
    ClientState s;
    s.phase = {c.phase, Waiting::Human};
    const std::optional<Question> q = questionBefore(s, c.item);
    EXPECT_EQ(q ? q->text : nullptr, c.asked) << static_cast<int>(c.phase) << " item " << c.item;
  }
}

}  // namespace
}  // namespace korvo::app
