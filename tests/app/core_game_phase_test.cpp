#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/core/game_phase.h"

namespace korvo::app {
namespace {

using enum Phase;
using enum Waiting;
using E = PhaseEvent;

// Every phase a game reaches, with what it may wait for there.
const std::vector<GamePhase> kReached = {
    {Title, Nothing},   {Starting, Link},  {Starting, Server},      {Playing, Human},  {Playing, Queued},
    {Playing, Server},  {Playing, Engine}, {Playing, Stones},       {Marking, Human},  {Marking, Server},
    {Counted, Nothing}, {Replay, Nothing}, {ReviewLoading, Server}, {Review, Nothing},
};

constexpr E kEvents[] = {E::GameChosen,  E::InitSent,      E::GameStarted,  E::ReviewStarted, E::ReviewLoaded,
                         E::HumanToMove, E::ServerToMove,  E::EngineToMove, E::MoveQueued,    E::MoveSent,
                         E::MoveApplied, E::PlayEnded,     E::MarkAsked,    E::MarkShown,     E::ScoreShown,
                         E::PlayResumed, E::ReplayStarted, E::ReplayEnded,  E::GameLeft,      E::TimeRanOut};

std::string text(GamePhase p) {
  return std::to_string(static_cast<int>(p.phase)) + "/" + std::to_string(static_cast<int>(p.waiting));
}

struct Step {
  GamePhase from;
  E event;
  GamePhase to;
};

// Every phase and event: the steps of the table move the game on, a game
// chosen or left goes to the start or the title from anywhere, and every
// other event leaves the phase as it was.
TEST(GamePhase, EveryPhaseAndEventGivesTheNextPhase) {
  std::vector<Step> steps = {
      {{Starting, Link}, E::InitSent, {Starting, Server}},
      {{Starting, Server}, E::GameStarted, {Playing, Stones}},
      {{Starting, Server}, E::ReviewStarted, {ReviewLoading, Server}},
      {{ReviewLoading, Server}, E::ReviewLoaded, {Review, Nothing}},
      {{Playing, Human}, E::MoveQueued, {Playing, Queued}},
      {{Playing, Queued}, E::MoveSent, {Playing, Server}},
      {{Playing, Engine}, E::MoveSent, {Playing, Server}},
      {{Playing, Server}, E::MoveApplied, {Playing, Stones}},
      {{Playing, Server}, E::PlayEnded, {Marking, Human}},
      {{Marking, Human}, E::MarkAsked, {Marking, Server}},
      {{Marking, Server}, E::MarkShown, {Marking, Human}},
      {{Marking, Server}, E::ScoreShown, {Counted, Nothing}},
      {{Marking, Human}, E::PlayResumed, {Playing, Human}},
      {{Counted, Nothing}, E::ReplayStarted, {Replay, Nothing}},
      {{Replay, Nothing}, E::ReplayEnded, {Counted, Nothing}},
      // Time runs out on a human's or an engine's turn; the result shows.
      {{Playing, Human}, E::TimeRanOut, {Counted, Nothing}},
      {{Playing, Engine}, E::TimeRanOut, {Counted, Nothing}},
  };
  // The turn goes to whoever moves next from anywhere in play: after the
  // stones settle, after a refused move, after an undo.
  for (Waiting w : {Human, Queued, Server, Engine, Stones}) {
    steps.push_back({{Playing, w}, E::HumanToMove, {Playing, Human}});
    steps.push_back({{Playing, w}, E::ServerToMove, {Playing, Server}});
    steps.push_back({{Playing, w}, E::EngineToMove, {Playing, Engine}});
  }
  for (const GamePhase& from : kReached) {
    for (const E event : kEvents) {
      GamePhase expected = from;
      if (event == E::GameChosen) expected = {Starting, Link};
      if (event == E::GameLeft) expected = {Title, Nothing};
      for (const Step& s : steps)
        if (s.from == from && s.event == event) expected = s.to;
      EXPECT_EQ(afterEvent(from, event), expected)
          << "from " << text(from) << " on event " << static_cast<int>(event);
    }
  }
}

TEST(GamePhase, ReadingsOfEachPhase) {
  const struct {
    GamePhase phase;
    bool game, human, ended, score, mark, review;
  } cases[] = {
      {{Title, Nothing}, false, false, false, false, false, false},
      {{Starting, Server}, false, false, false, false, false, false},
      {{Playing, Human}, true, true, false, false, false, false},
      {{Playing, Queued}, true, false, false, false, false, false},
      {{Playing, Stones}, true, false, false, false, false, false},
      {{Marking, Human}, true, false, true, false, true, false},
      {{Marking, Server}, true, false, true, false, false, false},
      {{Counted, Nothing}, true, false, true, true, false, false},
      {{Replay, Nothing}, true, false, true, true, false, false},
      {{ReviewLoading, Server}, false, false, false, false, false, true},
      {{Review, Nothing}, true, false, false, false, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(showsGame(c.phase), c.game) << text(c.phase);
    EXPECT_EQ(awaitsHumanMove(c.phase), c.human) << text(c.phase);
    EXPECT_EQ(playEnded(c.phase), c.ended) << text(c.phase);
    EXPECT_EQ(scoreCame(c.phase), c.score) << text(c.phase);
    EXPECT_EQ(awaitsMark(c.phase), c.mark) << text(c.phase);
    EXPECT_EQ(reviewing(c.phase), c.review) << text(c.phase);
  }
}

}  // namespace
}  // namespace korvo::app
