/*
 * Decides per frame whether the still picture is drawn, drawn and kept, or put back, by comparing
 * its key with the previous frame's and the kept one. next() overwrites the previous key, so
 * viewMoves() has to be asked before it to see a camera movement.
 */
#include "client/app/core/still_part.h"

#include <algorithm>

namespace korvo::app {

void setStillStones(StillKey& key, const StoneFrame& frame) {
  key.boardSize = frame.boardSize;
  // Clearing first lets a reused key drop stones that now fall, fade or are gone.
  key.stones.fill(StillStone::None);
  // Only the points of the board in play are drawn.
  const int n = std::min(frame.boardSize, wire::kMaxBoardSize);
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const StoneDraw& stone = frame.at(x, y);
      StillStone& still =
          key.stones[static_cast<size_t>(y - 1) * wire::kMaxBoardSize + static_cast<size_t>(x - 1)];
      if (restsPlain(stone))
        still = stone.white ? StillStone::White : StillStone::Black;
      else if (stone.look == StoneLook::Ghost)
        still = stone.white ? StillStone::WhiteGhost : StillStone::BlackGhost;
    }
  }
}

bool StillPart::viewMoves(const StillKey& key) const {
  if (!m_hasPrevious || key.view != m_previous.view || key.window != m_previous.window) return false;
  return key.viewport != m_previous.viewport || key.projection != m_previous.projection ||
         key.modelview != m_previous.modelview;
}

StillUse StillPart::next(const StillKey& key) {
  // The kept key outlives a change: keys A, A, A, B, A give Draw, DrawAndKeep, PutBack, Draw,
  // PutBack.
  if (m_hasKept && key == m_kept) {
    m_previous = key;
    m_hasPrevious = true;
    return StillUse::PutBack;
  }
  const bool steady = m_hasPrevious && key == m_previous;
  m_previous = key;
  m_hasPrevious = true;
  if (!steady) return StillUse::Draw;
  m_kept = key;
  m_hasKept = true;
  return StillUse::DrawAndKeep;
}

}  // namespace korvo::app
