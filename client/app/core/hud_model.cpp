/*
 * Gathers one frame's HUD and score table into a plain value, leaving the rules to the hud_layout
 * functions and the wording to the score table's.
 */
#include "client/app/core/hud_model.h"

namespace korvo::app {

HudModel hudModelOf(const ClientState& state, const GameHistory& history, const wire::ScoreReport& score) {
  HudModel m;
  const BoardState& record = shownRecord(state, history);
  m.inGame = showsInGameHud(state);
  m.moveNumber = record.moveNumber;
  m.blackPrisoners = record.whiteCaptured;
  m.whitePrisoners = record.blackCaptured;
  m.pulsing = pulsingColour(state);
  m.clock = showsClock(state);
  m.buttons = hudButtons(state);
  m.scoreTable = showsScoreTable(state);
  // A timeLoser of 0 or more selects the time result, and score is then not read. Both tables
  // count the live record's moves.
  if (m.scoreTable && state.timeLoser >= 0)
    m.tableTexts = timeResultTexts(state.timeLoser, history.live().moveNumber, language());
  else if (m.scoreTable)
    m.tableTexts = scoreTableTexts(score, history.live().moveNumber, language());
  return m;
}

}  // namespace korvo::app
