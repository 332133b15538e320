#pragma once
// What the game view writes over the board: the coordinates along its
// edges, where the board's points project in this frame, and the line that
// says why the human's last stone was not played.

#include <vector>

#include "client/app/core/board_coordinates.h"

namespace korvo::app {

struct Client;
struct StillKey;

struct BoardLabels {
  struct Placed {
    Label text;
    LabelPen pen;
  };
  std::vector<Placed> placed;  // none while the coordinates are hidden
  float scale = 1;
};

// The labels of the board drawn under the key's matrices, placed in the
// window; computed once a frame, for both passes over the overlay.
BoardLabels boardLabelsOf(const Client& c, const StillKey& key);

// In a 2D state of its own, before the game's overlay.
void drawBoardLabels(Client& c, const BoardLabels& labels);

}  // namespace korvo::app
