#pragma once
// The GL-free half of an opened game's HUD: the game's facts (players,
// result, date) at the top left, the comment of the position shown above
// a move slider along the bottom, the line of a refused move, each text cut
// to the room it has; and the slider's pixels both ways. Pixels are from
// the window's lower left, as the 2D overlay draws.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/core/game_review.h"
#include "client/app/core/labels.h"
#include "client/app/core/menu_layout.h"
#include "client/app/core/overlay_place.h"

namespace korvo::app {

// The texts' size: cells of 25 units drawn at this scale.
constexpr float kReviewTextScale = 0.6f;
constexpr size_t kCommentLines = 3;
// The top of an analysed game's win-rate graph (analysis_graph.h), in
// layout units above the window's bottom: the comment keeps above it.
constexpr float kGraphTop = 88;

// The bar of positions 0 to `last` and where a pointer takes it.
struct ReviewSlider {
  Rect bar;   // pixels
  Rect grip;  // where a press takes the slider: the bar and some around
  size_t last = 0;
  float unit = 1;  // pixels per layout unit

  // The position under pixel x, rounded and kept on the bar.
  size_t positionAt(float x) const;
  // The knob's centre for `position`.
  float knobX(size_t position) const;
  // The knob, drawn over the bar.
  Rect knob(size_t position) const;
};
ReviewSlider reviewSlider(int width, int height, size_t last);

// A text at its place, in pixels.
struct PlacedLabel {
  Label text;
  float x = 0;
  float y = 0;
  float scale = 1;  // of the font's cells
  Tint tint = Tint::White;
};

// "PRETAS: name", "BRANCAS: name", "RESULTADO: B+R", "DATA: 2026-01-01",
// each only when the record has it.
std::vector<std::string> gameFacts(const sgf::GameRecord& record);
// The comment (C) of positions[k]: of the root for the start, else of the
// node of move k.
std::string positionComment(const sgf::GameRecord& record, size_t k);
// `text` cut to lines of at most `cells` signs (broken at blanks), at most
// `maxLines` of them, the last shown ending in "..." when more would come.
std::vector<Label> fittedLines(std::string_view text, size_t cells, size_t maxLines);

// "Análise: 12 de 57 · Esc cancela" ("Analysis: 12 of 57 · Esc cancels"):
// the advisor's run over the game, while it goes on.
std::string analysisProgressText(const GameReview::Progress& progress);

// Every text of the opened game's HUD for position `shown`.
std::vector<PlacedLabel> reviewTexts(const GameReview& review, size_t shown, int width, int height);

}  // namespace korvo::app
