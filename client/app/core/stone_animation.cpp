/*
 * Runs the fall and fade of stones as a per-frame state machine over the board's cell codes.
 * step() classifies the points, then, if something animates, sets sparks and moves the fade on;
 * advance() moves the fall between steps. One fall offset, spin and fade alpha serve the whole
 * board, so stones falling together land together.
 */
#include "client/app/core/stone_animation.h"

namespace korvo::app {

namespace {
bool isFalling(uint8_t c) { return c == kFallingWhite || c == kFallingBlack; }
bool isFading(uint8_t c) { return c == kFadingWhite || c == kFadingBlack; }
StoneDraw& drawAt(StoneFrame& frame, int x, int y) {
  return frame.points[static_cast<size_t>(y - 1) * wire::kMaxBoardSize + static_cast<size_t>(x - 1)];
}
}  // namespace

const StoneFrame& StoneAnimation::step(wire::ClientBoard& cells, int n, bool live) {
  // The returned reference is to this member, so the next step overwrites what the caller holds.
  m_frame = StoneFrame{};
  m_frame.boardSize = n;
  StepCounts counts = classify(cells, n, live);
  m_frame.sparkles = counts.animating > 0;
  if (counts.animating > 0) fadeAndSparkle(cells, n, live, counts);
  // Read after the second pass, which lowers the counts when a fade ends, so the next capture
  // starts opaque.
  if (counts.fading == 0) m_fadeAlpha = 1.0f;
  m_frame.animating = counts.animating;
  return m_frame;
}

StoneAnimation::StepCounts StoneAnimation::classify(wire::ClientBoard& cells, int n, bool live) {
  constexpr float h = kBoardHeight;
  StepCounts counts;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      uint8_t& cell = wire::cellAt(cells, x, y);
      StoneDraw& draw = drawAt(m_frame, x, y);
      switch (cell) {
        case kWhiteCell:
        case kBlackCell:
          draw.look = StoneLook::Resting;
          draw.white = cell == kWhiteCell;
          break;
        case kDeadWhiteCell:
        case kDeadBlackCell:
          draw.look = StoneLook::Ghost;
          draw.white = cell == kDeadWhiteCell;
          draw.alpha = kGhostAlpha;
          break;
        case kFallingWhite:
        case kFallingBlack:
          draw.white = cell == kFallingWhite;
          // The offset runs from 0 down to -h in about kFallFrames advances, so lift goes from 2h
          // to h; the drawing then moves down by h, which leaves a height of h to 0.
          if (m_fallOffset + h > 0.0f) {
            ++counts.animating;
            draw.look = StoneLook::Falling;
            draw.lift = 2.0f * h + m_fallOffset;
            draw.spin = m_spin;
          } else {
            draw.look = StoneLook::Resting;
            if (live) {
              cell = static_cast<uint8_t>(cell - kFallingOffset);
              counts.landedNow = true;
            } else {
              // The cell keeps its falling code here, so this flag is what stops the sparks in the
              // second pass.
              m_replayLanded = true;
            }
          }
          break;
        case kFadingWhite:
        case kFadingBlack:
          ++counts.animating;
          ++counts.fading;
          draw.look = StoneLook::Fading;
          draw.white = cell == kFadingWhite;
          draw.alpha = m_fadeAlpha;
          break;
        default: break;
      }
    }
  }
  return counts;
}

void StoneAnimation::fadeAndSparkle(wire::ClientBoard& cells, int n, bool live, StepCounts& counts) {
  constexpr float h = kBoardHeight;
  // Captured stones fade only once nothing falls any more.
  const bool allFading = counts.animating == counts.fading;
  // A landing restarts the fade from 1, giving 0.99, even if an earlier fade was cut short. The
  // first pass has already copied the old alpha into the points, so what is drawn lags one step
  // behind.
  if (allFading) m_fadeAlpha = (counts.landedNow ? 1.0f : m_fadeAlpha) - kFadeStep;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      uint8_t& cell = wire::cellAt(cells, x, y);
      StoneDraw& draw = drawAt(m_frame, x, y);
      if (isFalling(cell) && !m_replayLanded) {
        draw.sparkle = cell == kFallingWhite ? Sparkle::White : Sparkle::Orange;
        draw.sparkleLift = h + m_fallOffset;
      } else if (isFading(cell) && allFading) {
        if (m_fadeAlpha >= 0.0f) {
          draw.sparkle = Sparkle::Violet;
          draw.sparkleLift = h;
        } else {
          if (live) cell = kEmptyCell;
          // The counts drop even when the cell is left alone, so step() can report the end of a
          // fade in replay too.
          --counts.animating;
          --counts.fading;
        }
      }
    }
  }
}

void StoneAnimation::advance() {
  m_spin += kSpinStep;
  m_fallOffset -= kBoardHeight / kFallFrames;
}

void StoneAnimation::resetFall() {
  m_fallOffset = 0.0f;
  m_spin = 0.0f;
}

void StoneAnimation::reset() {
  resetFall();
  m_fadeAlpha = 1.0f;
  m_replayLanded = false;
}

}  // namespace korvo::app
