#pragma once
// Selection-mode picking: what lies under the pointer, as a PickName. Board
// points are quads of the pick list at the board surface; HUD buttons and
// menu items are picked in their 2D overlay.

#include <cstdint>

#include "go/point.h"

namespace korvo::app {

struct Client;

constexpr int kPickNothing = 0;
constexpr int kMaxBoardPoint = 361;
constexpr int kSelectBufferSize = 64;

// Board point names: (N - Y) * N + X.
constexpr int pickNameOf(int x, int y, int n) { return (n - y) * n + x; }
constexpr go::Point pointOfPickName(int name, int n) { return {((name - 1) % n) + 1, n - ((name - 1) / n)}; }
// Whether `name` is a board point of an N x N board.
constexpr bool isBoardPoint(int name, int n) { return name >= 1 && name <= n * n; }

// Name of the hit record with the smallest minimum depth (the first on
// equal depths), 0 for none. Records are (1, min depth, max depth, name);
// a record with another name count is stepped over whole.
int chooseHit(const uint32_t* buffer, int hits, int bufferSize = kSelectBufferSize);

// Rebuilds the display list `list` with the N x N named quads.
void buildPickList(unsigned int list, int n);

// Both store their result in the input's pickedName too.
int pickScene(Client& c);
int pickMenu(Client& c);

}  // namespace korvo::app
