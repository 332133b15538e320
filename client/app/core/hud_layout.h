#pragma once
// The GL-free half of the HUD: the pulse and credits steps, number and
// clock digits, the record and label a frame shows, which parts show and
// the buttons on offer.

#include <array>
#include <cstddef>
#include <cstdint>

#include "client/app/core/game_state.h"
#include "client/app/core/overlay_place.h"
#include "wire/client_protocol.h"

namespace korvo::app {

constexpr float kGlyphAdvance = 25.0f;  // orange font pen step
// drawNumber's x to the end of its last digit: five cells.
constexpr float kNumberSpan = 5 * kGlyphAdvance;
constexpr float kButtonAdvance = 64.0f;

// Pick names of the HUD buttons and their button-font cells (the cell after
// each is its highlighted form).
constexpr int kPassButton = 500;
constexpr int kUndoButton = 501;
constexpr int kCountButton = 502;
constexpr int kReplayButton = 503;
constexpr int kHintButton = 504;
constexpr int kPassCell = 2;
constexpr int kUndoCell = 0;
constexpr int kCountCell = 4;
constexpr int kReplayCell = 6;
constexpr int kHintCell = 8;

// The brightness of the pulsing labels: 1.0 at first, moving by 0.025 per
// step between 0.5 and 1.0 and turning back at either end.
class HudPulse {
 public:
  static constexpr int kSteps = 20;  // from 1.0 down to 0.5
  static constexpr float kStepSize = 0.025f;

  float value() const { return 1.0f - kStepSize * static_cast<float>(m_phase); }
  void step();

 private:
  int m_phase = 0;  // steps below 1.0, kept whole so the ends are exact
  int m_direction = 1;
};

// The x of the credits line: one pixel left per step; at -1650 or less it
// restarts at width + 1. It starts far left, so the first step restarts it.
class CreditsScroll {
 public:
  static constexpr int kRestartAt = -1650;

  int x() const { return m_x; }
  void step(int width);

 private:
  int m_x = kRestartAt;
};

// drawNumber's glyphs: the four decimal digits, thousands first, shown from
// the first non-zero one (the last when the value is 0). Values outside
// 0..9999 are clamped into it, so every code is a digit.
struct NumberGlyphs {
  std::array<uint8_t, 4> codes{};
  size_t first = 3;  // index of the first digit drawn
  size_t count() const { return codes.size() - first; }
  const uint8_t* data() const { return codes.data() + first; }
  // Pen offset of the first digit drawn from drawNumber's x.
  float offset() const { return kGlyphAdvance + kGlyphAdvance * static_cast<float>(first); }
};
NumberGlyphs numberGlyphs(int value);

// One glyph at its pen position along a row.
struct PlacedCell {
  uint8_t cell = 0;
  float x = 0;
};

// A duration as the clock shows it: the minutes ending 75 before the
// seconds, the colon there, a 0 for seconds below 10, then the seconds
// ending at secondsEnd. A negative duration shows as 0:00.
struct ClockCells {
  std::array<PlacedCell, 8> cells{};
  size_t count = 0;
};
ClockCells clockCells(int64_t elapsedSeconds, float secondsEnd);

// The record the in-game HUD shows: GameHistory[reviewIndex] for an opened
// game, GameHistory[replayIndex] in replay, else the live record (also when
// the index is out of range).
const BoardState& shownRecord(const ClientState& state, const GameHistory& history);

// The colour whose HUD label pulses: in replay black on even records and
// white on odd ones, otherwise the colour to move.
int pulsingColour(const ClientState& state);

// The in-game HUD replaces the score table unless the score is shown, and
// the replay shows the in-game HUD again.
bool showsInGameHud(const ClientState& state);
bool showsScoreTable(const ClientState& state);
bool showsClock(const ClientState& state);
// The clock in its last seconds is drawn this much larger, from its right end.
constexpr float kClockWarningScale = 1.25f;
// The line saying the client connects shows while a game is set up with
// the server (and an opened game's moves are judged), not otherwise.
bool showsConnecting(const ClientState& state);

// A HUD button at its place from the button origin (width, height - 192).
struct HudButton {
  int name = 0;
  int cell = 0;
  float x = 0;
  float y = 0;
};
struct HudButtons {
  std::array<HudButton, 2> buttons{};
  size_t count = 0;
};
// The buttons offered: none unless a human may act or groups are marked.
HudButtons hudButtons(const ClientState& state);

// The in-game HUD in its units, from hudPlace.
struct HudPlaces {
  static constexpr float kNumberEnd = kNumberSpan;  // numbers drawn from x 0
  static constexpr float kTurnY = 0;
  static constexpr float kTurnNumberY = -64;
  static constexpr float kBlackY = -128;
  static constexpr float kBlackPrisonersY = -192;
  static constexpr float kWhiteX = -25;
  static constexpr float kWhiteY = -256;
  static constexpr float kWhitePrisonersY = -320;
  static constexpr float kClockY = -640;
};

}  // namespace korvo::app
