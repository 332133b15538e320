/*
 * Works out what the HUD shows and where each glyph or button goes, leaving the drawing to others.
 * hudModelOf asks the functions that take a ClientState for one frame's answers, and these change
 * nothing. clockCells builds on numberGlyphs, whose offset makes digits end at a chosen x. Only
 * the two step methods keep state, so their speed follows how often they are called.
 */
#include "client/app/core/hud_layout.h"

#include <algorithm>

#include "client/render/glyph_map.h"

namespace korvo::app {

void HudPulse::step() {
  m_phase += m_direction;
  // Turning after the move keeps m_phase within 0..kSteps: the call that reaches 20 flips the
  // direction, the next gives 19, and a full cycle takes 40 calls.
  if (m_phase <= 0 || m_phase >= kSteps) m_direction = -m_direction;
}

void CreditsScroll::step(int width) {
  --m_x;
  if (m_x <= kRestartAt) m_x = width + 1;
}

NumberGlyphs numberGlyphs(int value) {
  constexpr int kMax = 9999;
  int rest = std::clamp(value, 0, kMax);
  NumberGlyphs out;
  for (size_t i = out.codes.size(); i-- > 0;) {
    out.codes[i] = static_cast<uint8_t>(render::kDigitCell + rest % 10);
    rest /= 10;
  }
  out.first = out.codes.size() - 1;
  // The search stops short of the last digit so that 0 keeps one glyph: 42 gives 0, 0, 4, 2 with
  // first at 2, while 0 leaves first at 3.
  for (size_t i = 0; i + 1 < out.codes.size(); ++i) {
    if (out.codes[i] != render::kDigitCell) {
      out.first = i;
      break;
    }
  }
  return out;
}

ClockCells clockCells(int64_t elapsedSeconds, float secondsEnd) {
  constexpr int64_t kMaxMinutes = 9999;
  constexpr float kColonBeforeEnd = 75;
  const int64_t elapsed = std::max<int64_t>(elapsedSeconds, 0);
  // Capped while still 64-bit, so the narrowing to int cannot overflow; past 9999 minutes the
  // seconds still run.
  const int minutes = static_cast<int>(std::min(elapsed / 60, kMaxMinutes));
  const int seconds = static_cast<int>(elapsed % 60);

  ClockCells out;
  const auto add = [&out](int cell, float x) {
    out.cells[out.count++] = PlacedCell{static_cast<uint8_t>(cell), x};
  };
  const auto addNumber = [&](int value, float end) {
    const NumberGlyphs digits = numberGlyphs(value);
    float x = end - kNumberSpan + digits.offset();
    for (size_t i = 0; i < digits.count(); ++i, x += kGlyphAdvance) add(digits.data()[i], x);
  };
  const float colonX = secondsEnd - kColonBeforeEnd;
  addNumber(minutes, colonX);
  add(render::kColonCell, colonX);
  // numberGlyphs drops leading zeros, so the tens digit is added here: with secondsEnd 125 the
  // colon is at 50, this 0 at 75 and the lone seconds digit at 100.
  if (seconds < 10) add(render::kDigitCell, colonX + kGlyphAdvance);
  addNumber(seconds, secondsEnd);
  return out;
}

const BoardState& shownRecord(const ClientState& state, const GameHistory& history) {
  if (reviewing(state.phase) && state.reviewIndex >= 0 &&
      static_cast<size_t>(state.reviewIndex) < history.size())
    return history[static_cast<size_t>(state.reviewIndex)];
  if ((state.phase.phase == Phase::Replay) && state.replayIndex >= 0 &&
      static_cast<size_t>(state.replayIndex) < history.size()) {
    return history[static_cast<size_t>(state.replayIndex)];
  }
  return history.live();
}

int pulsingColour(const ClientState& state) {
  if (state.phase.phase == Phase::Replay) return state.replayIndex % 2 == 0 ? kBlack : kWhite;
  return state.currentColour;
}

bool showsInGameHud(const ClientState& state) { return state.phase.phase != Phase::Counted; }

bool showsScoreTable(const ClientState& state) { return state.phase.phase == Phase::Counted; }

bool showsClock(const ClientState& state) {
  return showsInGameHud(state) && !playEnded(state.phase) && !reviewing(state.phase);
}

bool showsConnecting(const ClientState& state) { return settingUp(state.phase); }

HudButtons hudButtons(const ClientState& state) {
  constexpr float kX = -64, kUpperY = -224, kLowerY = -320;
  HudButtons out;
  // Nothing here checks the bounds: each path below must add at most two buttons, which is all the
  // array holds.
  const auto add = [&out](int name, int cell, float y) {
    out.buttons[out.count++] = HudButton{name, cell, kX, y};
  };
  if (playEnded(state.phase)) {
    if (state.phase.phase == Phase::Marking) {
      add(kCountButton, kCountCell, kUpperY);
      // Undo takes play back to a human's turn.
      if (state.isHuman[kBlack] || state.isHuman[kWhite]) add(kUndoButton, kUndoCell, kLowerY);
    } else if (state.phase.phase == Phase::Counted) {
      add(kReplayButton, kReplayCell, kUpperY);
    }
  } else if (awaitsHumanMove(state.phase)) {
    add(kPassButton, kPassCell, kUpperY);
    add(kUndoButton, kUndoCell, kLowerY);
  }
  return out;
}

}  // namespace korvo::app
