#include <gtest/gtest.h>

#include "client/app/core/game_clock.h"
#include "client/app/core/game_state.h"

namespace korvo::app {
namespace {

TEST(GameClock, EachColourTimesItsOwnTurns) {
  GameClock clock;
  clock.reset(TimeControl{30});
  EXPECT_EQ(clock.turnSeconds(100), 0) << "no turn runs before the first";
  EXPECT_FALSE(clock.runOut(1000));
  clock.startTurn(kBlack, 100);
  EXPECT_EQ(clock.turnSeconds(112), 12);
  clock.startTurn(kWhite, 112);
  EXPECT_EQ(clock.turnSeconds(112), 0) << "the turn that starts shows zero";
  EXPECT_EQ(clock.turnSeconds(120), 8);
  EXPECT_EQ(clock.of(kBlack).usedSeconds(120), 12) << "black's clock stopped with its turn";
  EXPECT_EQ(clock.of(kWhite).usedSeconds(120), 8);
  clock.startTurn(kWhite, 125);  // an undo gives white its turn again
  EXPECT_EQ(clock.of(kWhite).usedSeconds(125), 13) << "what white used before stays";
  EXPECT_EQ(clock.turnSeconds(125), 0);
}

TEST(GameClock, ThePerMoveLimitRunsOutOnlyPastItsLastSecond) {
  const struct {
    int64_t after;
    bool runOut;
  } cases[] = {{0, false}, {29, false}, {30, false}, {31, true}, {5000, true}};
  for (const auto& c : cases) {
    GameClock clock;
    clock.reset(TimeControl{30});
    clock.startTurn(kBlack, 1000);
    EXPECT_EQ(clock.runOut(1000 + c.after), c.runOut) << c.after;
  }
}

TEST(GameClock, APauseDoesNotCount) {
  GameClock clock;
  clock.reset(TimeControl{30});
  clock.startTurn(kWhite, 10);
  clock.pause(20);
  EXPECT_EQ(clock.turnSeconds(20), 10);
  clock.resume(500);
  EXPECT_EQ(clock.turnSeconds(500), 10);
  EXPECT_EQ(clock.turnSeconds(525), 35);
  EXPECT_TRUE(clock.runOut(525));
  clock.reset(TimeControl{30});
  EXPECT_EQ(clock.turnSeconds(525), 0) << "a new game starts both clocks at zero";
}

}  // namespace
}  // namespace korvo::app
