/*
 * Lays out the review screen: the position slider, and the text lines with their pixel places,
 * scale and tint. The slider maps window x to a position of the game and back. Texts are gathered
 * from the game record, wrapped to the cells that fit the window's width, and turned into labels.
 * reviewTexts stacks facts and a refused move downwards from the top, and the comment upwards from
 * the slider or the graph.
 */
#include "client/app/core/review_hud_layout.h"

#include <algorithm>
#include <cmath>

#include "client/app/core/hud_layout.h"
#include "client/app/core/message_box_layout.h"
#include "client/app/core/messages.h"
#include "client/app/core/opponent.h"
#include "go/handicap.h"
#include "sgf/values.h"
#include "wire/utf8.h"

namespace korvo::app {

namespace {

// In layout units (overlay_place.h), from the window's lower left.
constexpr float kSliderSide = 24;    // the bar's ends from the window's sides
constexpr float kSliderBottom = 20;  // the bar, 8 high
constexpr float kSliderTop = 28;
constexpr float kGripMargin = 12;  // a press this near the bar takes it
constexpr float kKnobHalfWidth = 6;
constexpr float kKnobMargin = 6;      // above and below the bar
constexpr float kLineStep = 24;       // between text lines
constexpr float kCommentBottom = 48;  // the comment's last line
constexpr float kTextLeft = 12;
constexpr float kFactsTop = 36;  // the first fact's line below the top
// The in-game HUD's column at the right, which the facts keep clear of.
constexpr float kHudColumn = 150;

// Cells of the review texts that fit `pixels`.
size_t cellsIn(float pixels, float unit) {
  const float cell = kGlyphAdvance * kReviewTextScale * unit;
  const float fit = std::floor(pixels / cell);
  // The test comes before the cast because a narrow window can make `fit` negative, and converting
  // a negative float to size_t is undefined. The upper bound is what one label can hold.
  return fit < 1 ? 0 : std::min(static_cast<size_t>(fit), kLabelCapacity);
}

// The Latin-1 line of boxLines as a label, in the case it is written.
Label labelOfLatin1(std::string_view line) {
  std::string utf8;
  // A Latin-1 byte is its own code point. The cast to unsigned char keeps bytes from 0x80 up from
  // turning negative where char is signed.
  for (const char c : line) wire::appendUtf8(utf8, static_cast<unsigned char>(c));
  return labelAsWritten(utf8);
}

}  // namespace

// Rounds to the nearest position: with a bar from 24 to 776 and `last` 100, x = 400 is a share of
// 0.5 and gives 50. An x beyond either end, as in a drag that leaves the bar, is held to 0 or
// `last`. A game with one position or a bar without width gives 0 and avoids the division by zero.
size_t ReviewSlider::positionAt(float x) const {
  if (last == 0 || bar.right <= bar.left) return 0;
  const float share = (x - bar.left) / (bar.right - bar.left);
  const float at = std::round(share * static_cast<float>(last));
  return at <= 0 ? 0 : std::min(static_cast<size_t>(at), last);
}

// The inverse of positionAt. A position past the end puts the knob at the bar's right end.
float ReviewSlider::knobX(size_t position) const {
  if (last == 0) return bar.left;
  const float share = static_cast<float>(std::min(position, last)) / static_cast<float>(last);
  return bar.left + share * (bar.right - bar.left);
}

Rect ReviewSlider::knob(size_t position) const {
  const float x = knobX(position);
  return Rect{x - kKnobHalfWidth * unit, bar.bottom - kKnobMargin * unit, x + kKnobHalfWidth * unit,
              bar.top + kKnobMargin * unit};
}

// At 800 x 600 the bar spans 24 to 776 across and 20 to 28 up, and the grip around it 12 to 788
// and 8 to 40. The unit is kept in the slider so that knob() can scale without knowing the window.
ReviewSlider reviewSlider(int width, int height, size_t last) {
  const float u = overlayScale(width, height);
  ReviewSlider s;
  s.bar =
      Rect{kSliderSide * u, kSliderBottom * u, static_cast<float>(width) - kSliderSide * u, kSliderTop * u};
  s.grip = s.bar.grown(kGripMargin * u);
  s.last = last;
  s.unit = u;
  return s;
}

std::vector<std::string> gameFacts(const sgf::GameRecord& record) {
  std::vector<std::string> facts;
  // A fact the record leaves empty gets no line, so the facts below it move up.
  const auto add = [&facts](const Message& name, const std::string& value) {
    if (!value.empty()) facts.push_back(std::string(name.current()) + value);
  };
  add(messages::kBlackPlayerFact, record.blackPlayer);
  add(messages::kWhitePlayerFact, record.whitePlayer);
  add(messages::kResultFact, record.result);
  add(messages::kDateFact, record.date);
  if (record.komi) add(messages::kKomiFact, sgf::encodeReal(*record.komi));
  if (record.handicap >= go::kMinHandicap)
    add(messages::kHandicapFact,
        std::to_string(record.handicap) + std::string(messages::kStonesFact.current()));
  return facts;
}

// Position k is the board after k moves, so its comment is that of move k - 1. Position 0 takes
// the root's comment or, when that is empty, the one of a setup standing as the first step.
std::string positionComment(const sgf::GameRecord& record, size_t k) {
  if (k > 0) return commentOf(moveAt(record, k - 1).extra);
  std::string root = commentOf(record.rootExtra);
  if (root.empty() && !record.steps.empty())
    if (const auto* setup = std::get_if<sgf::Setup>(&record.steps.front())) root = commentOf(setup->extra);
  return root;
}

std::vector<Label> fittedLines(std::string_view text, size_t cells, size_t maxLines) {
  std::vector<Label> out;
  if (cells == 0) return out;
  // boxLines measures through this callback. Its text is Latin-1, one byte a sign, so the byte
  // count is the width in cells.
  const TextWidth signs = [](std::string_view latin1) { return static_cast<int>(latin1.size()); };
  for (const std::string& line : boxLines(text, static_cast<int>(cells), maxLines, signs))
    out.push_back(labelOfLatin1(line));
  return out;
}

std::string analysisProgressText(const GameReview::Progress& progress) {
  return std::string(messages::kAnalysisProgress.current()) + std::to_string(progress.done) +
         std::string(messages::kAnalysisOf.current()) + std::to_string(progress.total) +
         std::string(messages::kAnalysisCancel.current());
}

std::vector<PlacedLabel> reviewTexts(const GameReview& review, size_t shown, int width, int height) {
  std::vector<PlacedLabel> out;
  const float u = overlayScale(width, height);
  const float scale = kReviewTextScale * u;
  const float w = static_cast<float>(width);
  float y = static_cast<float>(height) - kFactsTop * u;
  // The room left of the HUD column: 800 - (12 + 150) = 638 pixels in an 800 x 600 window.
  const size_t factCells = cellsIn(w - (kTextLeft + kHudColumn) * u, u);
  for (const std::string& fact : gameFacts(review.record)) {
    for (const Label& line : fittedLines(fact, factCells, 1)) out.push_back({line, kTextLeft * u, y, scale});
    // The step is taken once per fact, outside the inner loop, since a fact is cut to a single
    // line. A refused move may take two lines, so its loop steps after each one.
    y -= kLineStep * u;
  }
  if (!review.refusedMove.empty()) {
    for (const Label& line : fittedLines(review.refusedMove, factCells, 2)) {
      out.push_back({line, kTextLeft * u, y, scale, Tint::Red});
      y -= kLineStep * u;
    }
  }
  // The win-rate graph, or the figure of the run that makes it, stands
  // between the slider and the comment.
  const bool graph = review.progress.running || !review.analysis.empty();
  if (review.progress.running)
    out.push_back({labelAsWritten(analysisProgressText(review.progress)), kTextLeft * u + kSliderSide * u,
                   (kGraphTop - kLineStep - 8) * u, scale});
  const std::vector<Label> comment =
      fittedLines(positionComment(review.record, shown), cellsIn(w - 2 * kTextLeft * u, u), kCommentLines);
  const float bottom = graph ? kGraphTop + kLineStep / 2 : kCommentBottom;
  // Starts one line above the comment's first line, because the loop steps down before placing.
  // Three lines without a graph start at 48 + 72 = 120 units and land at 96, 72 and 48, so the
  // last line keeps its place however long the comment is.
  float commentY = (bottom + kLineStep * static_cast<float>(comment.size())) * u;
  for (const Label& line : comment) {
    commentY -= kLineStep * u;
    out.push_back({line, kTextLeft * u, commentY, scale});
  }
  return out;
}

}  // namespace korvo::app
