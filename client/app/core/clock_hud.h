#pragma once
// Both colours' clocks at the foot of the HUD column, under a clock that
// loses on time: black's row over white's, each a small stone of its
// colour and its time, "9:41" in main time, "3x0:30" in byo-yomi (periods
// left, then the period's time), "7/4:10" in Canadian overtime (stones
// left, then the time for them). Both rows share the largest size at which
// the longer fits the column, in the room under the HUD's line. The limit
// per move keeps its one clock of the turn; none shows no clock. GL-free.

#include <array>
#include <cstddef>
#include <cstdint>

#include "client/app/core/game_clock.h"
#include "client/app/core/hud_layout.h"
#include "client/app/core/overlay_place.h"

namespace korvo::app {

struct ClockRow {
  std::array<uint8_t, 12> cells{};  // the time's text, from x 0 in its own units
  size_t count = 0;
  float x = 0;  // where the stone's cell starts, in the HUD's units
  float y = 0;  // the row's lower edge, in the HUD's units
  bool warns = false;
  // The stone before the time, and where the time starts, in the row's
  // own units.
  Rect stone;
  float textX = 0;
};

struct ClockRows {
  bool shown = false;
  float scale = 1;   // the rows' units in the HUD's
  ClockRow rows[2];  // by Colour
};

// The text of a colour's time: "9:41", "3x0:30", "7/4:10"; "0:00" once lost.
std::string clockText(const ClockReading& left, ClockKind kind);

ClockRows clockRows(const GameClock& clock, int64_t now);

// The rows' room in the HUD's units: from the window's foot to the HUD
// line's lower edge, across the column.
constexpr Rect kClockRowsRoom{8.75f, -670, 137.5f, -600};

}  // namespace korvo::app
