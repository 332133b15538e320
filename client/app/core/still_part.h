#pragma once
// The part of a frame that stays the same while the game stands still (the
// board, the stones at rest and the ghosts of dead stones and territory,
// the temple, the menu's board) is kept as
// pixels, so that the frames after it put those back instead of drawing
// them again and draw only what moves: falling stones, sparks, flames,
// stars, the planets and the 2D overlays.
//
// A StillKey holds everything that still part is drawn from; equal keys
// draw equal pixels. StillPart decides for each frame how it gets them.

#include <array>
#include <cstdint>

#include "client/app/core/board_marks.h"
#include "client/app/core/stone_animation.h"

namespace korvo::app {

enum class StillView : uint8_t { Game, Menu };

// Stones of the key: which points hold a stone drawn plainly, and which a
// ghost (a dead stone or territory, translucent at a fixed alpha).
enum class StillStone : uint8_t { None, Black, White, BlackGhost, WhiteGhost };

struct StillKey {
  StillView view = StillView::Game;
  int scene = 0;
  std::uint64_t modelChanges = 0;  // render::Model::changes() at drawing time
  std::array<int, 2> window{};     // the pixels kept: the whole window
  std::array<int, 4> viewport{};
  std::array<float, 16> projection{};
  std::array<float, 16> modelview{};
  // Eye-space positions of lights 0 to 2 and the spot directions of 1 and 2.
  std::array<float, 4 * 3 + 4 * 2> lights{};
  int boardSize = 0;
  std::array<StillStone, wire::kMaxBoardSize * wire::kMaxBoardSize> stones{};
  BoardMarks marks;  // the last move's marker and the ko mark

  bool operator==(const StillKey&) const = default;
};

// The stones of a stepped frame that belong to the still part: those at
// rest drawn plainly, and the ghosts.
void setStillStones(StillKey& key, const StoneFrame& frame);

enum class StillUse : uint8_t {
  Draw,         // drawn as always
  DrawAndKeep,  // drawn, then kept for the frames after
  PutBack,      // the kept pixels stand in for it
};

// Keeps the still part only once its key held for two frames in a row, so
// a camera in motion draws as before and never pays for the copy.
class StillPart {
 public:
  // How the frame with this key gets its still part. After DrawAndKeep the
  // caller keeps the pixels, or calls forget() when it could not.
  StillUse next(const StillKey& key);
  // Nothing is kept any more.
  void forget() { m_hasKept = false; }
  // The camera moved since the last frame: the same view and window as the
  // key last given to next(), other matrices or viewport. False for the
  // first frame and after a change of view or window size.
  bool viewMoves(const StillKey& key) const;

 private:
  StillKey m_previous;
  StillKey m_kept;
  bool m_hasPrevious = false;
  bool m_hasKept = false;
};

}  // namespace korvo::app
