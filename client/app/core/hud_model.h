#pragma once
// What the HUD and the score table show in one frame, decided from the
// game's state and history: the view only places and draws it.

#include <vector>

#include "client/app/core/game_state.h"
#include "client/app/core/hud_layout.h"
#include "client/app/core/score_table.h"
#include "wire/client_protocol.h"

namespace korvo::app {

struct HudModel {
  // The in-game HUD: turn number and prisoners of the record shown (the
  // live one, or the one replayed or opened), the colour whose label
  // pulses, and whether the clock shows.
  bool inGame = false;
  int moveNumber = 0;
  int blackPrisoners = 0;  // white stones black took
  int whitePrisoners = 0;  // black stones white took
  int pulsing = kBlack;
  bool clock = false;
  HudButtons buttons;  // those on offer, in picking too
  // The score table of a counted game, its texts in the client's language
  // (none while it does not show).
  bool scoreTable = false;
  std::vector<TableText> tableTexts;
};

HudModel hudModelOf(const ClientState& state, const GameHistory& history, const wire::ScoreReport& score);

}  // namespace korvo::app
