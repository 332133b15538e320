/*
 * Lays out both colours' clock rows for a game that can be lost on time. A first pass turns each
 * time into glyph cells and finds the widest row; only then can the shared scale be set, and a
 * second pass places the rows with it. Sizes inside a row are in its own units, while its corner
 * is in the HUD's.
 */
#include "client/app/core/clock_hud.h"

#include <algorithm>
#include <string>

#include "client/render/glyph_map.h"

namespace korvo::app {

namespace {

constexpr float kLargestScale = 0.8f;
constexpr float kRowGap = 6;         // between the rows, in the HUD's units
constexpr float kStoneCells = 1.4f;  // the stone's cell and a gap after it
constexpr float kStoneSide = 18;     // in the row's units, a glyph being 32 high

std::string minutesAndSeconds(int64_t seconds) {
  const int64_t s = std::max<int64_t>(seconds, 0);
  const int64_t rest = s % 60;
  return std::to_string(s / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

}  // namespace

// A lost clock reads "0:00" without its count, even if the loss came in overtime.
std::string clockText(const ClockReading& left, ClockKind kind) {
  const std::string time = minutesAndSeconds(left.lost ? 0 : left.seconds);
  if (left.lost || !left.overtime) return time;
  return std::to_string(left.count) + (kind == ClockKind::Canadian ? "/" : "x") + time;
}

ClockRows clockRows(const GameClock& clock, int64_t now) {
  ClockRows out;
  const TimeControl& control = clock.control();
  if (!control.losesOnTime()) return out;
  out.shown = true;
  const GlyphBox glyph;
  float widest = 0;
  for (const int colour : {kBlack, kWhite}) {
    ClockRow& row = out.rows[colour];
    const std::string text = clockText(clock.reading(colour, now), control.kind);
    for (const char c : text) {
      // Text beyond the 12 cells a row holds is cut off.
      if (row.count == row.cells.size()) break;
      // A negative cell would wrap to a large number in the cast to uint8_t, so it becomes cell 0.
      row.cells[row.count++] = static_cast<uint8_t>(std::max(render::glyphCell(static_cast<char32_t>(c)), 0));
    }
    row.warns = clock.warns(colour, now);
    // The stone counts as 1.4 cells, so "9:41" makes a row 5.4 cells wide.
    widest = std::max(widest, (kStoneCells + static_cast<float>(row.count)) * kGlyphAdvance);
  }
  const Rect room = kClockRowsRoom;
  // The last glyph reaches past its advance by the rest of its width.
  const float reach = widest + glyph.width - glyph.advance;
  const float height = 2 * glyph.height + kRowGap;
  // The smallest of three limits wins: the fixed largest scale, the column's width and the room's
  // height.
  out.scale = std::min({kLargestScale, (room.right - room.left) / reach, (room.top - room.bottom) / height});
  const float rowHeight = glyph.height * out.scale;
  for (const int colour : {kBlack, kWhite}) {
    ClockRow& row = out.rows[colour];
    const float cells = kStoneCells + static_cast<float>(row.count);
    // Rows are set flush right: each starts its own scaled width left of the room's right edge, so
    // times of different length end together.
    row.x = room.right - (cells * kGlyphAdvance + glyph.width - glyph.advance) * out.scale;
    row.y = room.bottom + (colour == kWhite ? 0 : rowHeight + kRowGap);
    const float inset = (glyph.height - kStoneSide) / 2;
    row.stone = Rect{inset, inset, inset + kStoneSide, inset + kStoneSide};
    row.textX = kStoneCells * kGlyphAdvance;
  }
  return out;
}

}  // namespace korvo::app
