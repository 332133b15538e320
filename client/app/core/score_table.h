#pragma once
// The GL-free half of the score table: who won and by how much, in words,
// and every text of the table at its place. The table is small and stands
// in the top left corner, so that the counted board shows beside and below
// it; its panel is nearly opaque, so that red figures over white stones
// read as well as over black ones.

#include <string>
#include <string_view>
#include <vector>

#include "client/app/core/labels.h"
#include "client/app/core/language.h"
#include "client/app/core/menu_layout.h"
#include "client/app/core/overlay_place.h"
#include "wire/client_protocol.h"

namespace korvo::app {

// The result in words, from black's lead in half points (as
// wire::blackLeadInHalfPoints gives it): "Pretas ganham por 3.5" / "Black
// wins by 3.5", "Brancas ganham por 6.5" / "White wins by 6.5", and
// "Empate" / "Draw" when neither leads.
std::string resultWords(int blackLeadHalfPoints, Language language);

// One text of the table in its units (from scoreTablePlace): x and y are
// its first cell's lower left corner.
struct TableText {
  Label text;
  float x = 0;
  float y = 0;
  Tint tint = Tint::Green;
  bool pulses = false;  // the winner's name
};

// The table: the result on top, a column of black's and one of white's
// figures (captures, territory, komi, total) under their names, then the
// dame and the number of moves. Labels green, names white (the winner's
// pulsing), the result white, figures red.
std::vector<TableText> scoreTableTexts(const wire::ScoreReport& score, int moves, Language language);

// The table of a game lost on time by colour `loser`: the result, the
// names (the winner's pulsing) and the number of moves.
std::vector<TableText> timeResultTexts(int loser, int moves, Language language);

// The panel behind the table: around every text, kPanelMargin beyond.
Rect scoreTablePanel(const std::vector<TableText>& texts, const GlyphBox& glyph);

// Opaque enough that red digits over a white stone stand out.
constexpr float kScorePanelAlpha = 0.85f;

}  // namespace korvo::app
