#pragma once
// Why a human's stone was not played, for the HUD's line, and the points of
// the position on the board where a stone is known not to go (no preview
// stone shows there). The server judges every move on an empty point; the
// client knows an occupied point and the ko point itself, and learns the
// rest from the server's refusals. GL-free.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "client/app/core/labels.h"
#include "go/point.h"
#include "wire/board_text.h"

namespace korvo::app {

enum class MoveRefusal : uint8_t {
  None,
  Occupied,  // a stone stands there
  Suicide,   // the stone's group would have no liberty
  Ko,        // it would take a ko back at once
  Refused,   // the server answered something else than its judgement
};

// The reason of the server's refusal `received` of a stone on the empty
// point `at`, given the ko point of the position it was played on.
MoveRefusal refusalOf(std::string_view received, go::Point at, std::optional<go::Point> ko);

// The HUD line of a refusal (none for MoveRefusal::None).
const Text* refusalLine(MoveRefusal refusal);

class RefusedMoves {
 public:
  // The stone at `at` was refused: the point counts as refused until the
  // position changes.
  void refuse(go::Point at);
  // The board changed (a move, an undo, a new game): nothing is known refused.
  void newPosition() { m_points.clear(); }
  bool refusedAt(go::Point at) const;

 private:
  std::vector<go::Point> m_points;
};

// Whether the preview stone may show at `at` of `board`: an empty point,
// not the ko point, not refused on this position.
bool previewShows(const wire::ClientBoard& board, go::Point at, std::optional<go::Point> ko,
                  const RefusedMoves& refused);

}  // namespace korvo::app
