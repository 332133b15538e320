/*
 * Copies the Options choices out of the game flow and writes such a copy back. Plain values go
 * straight into the client state, while opponent and advisor are chosen again by name through the
 * flow.
 */
#include "client/app/core/options_choice.h"

namespace korvo::app {

Settings optionsNow(const GameFlow& flow) {
  Settings s = settingsOf(flow.state(), flow.opponentName());
  // settingsOf receives only the state and the opponent's name, so the advisor is filled in here.
  s.advisor = flow.advisorName();
  return s;
}

void restoreOptions(GameFlow& flow, const Settings& before) {
  ClientState& s = flow.state();
  s.boardSize = before.boardSize;
  s.scene = before.scene;
  s.timeLimit = before.timeLimit;
  s.timeEntry.clear();
  s.handicap = before.handicap;
  s.komiHalfPoints = before.komiHalfPoints;
  s.komiEntry.clear();
  s.komiRefused = false;
  s.clock = before.clock;
  s.clockEditing = ClockEditing{};
  flow.chooseOpponentNamed(before.opponent);
  flow.chooseAdvisorNamed(before.advisor);
}

}  // namespace korvo::app
