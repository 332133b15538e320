// When a frame draws its still part, keeps it, or puts the kept pixels
// back, and which stones belong to it.
#include "client/app/core/still_part.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvo::app {
namespace {

// Feeds StillPart one hand-made key per frame and checks whether the frame is drawn, drawn and
// kept, or put back from the kept pixels. A key stands for what the still picture shows: matrices,
// viewport, window, view and stones. next() moves the state on, while viewMoves() compares a key
// with the one last given to next(), so it has to be asked first. setStillStones() fills in the
// stones, so one that lands makes a new key.
StillKey keyWithCamera(float x) {
  StillKey key;
  key.modelview[12] = x;
  return key;
}

TEST(StillPart, KeepsOnlyAKeySteadyForTwoFramesAndPutsItBackWhileItHolds) {
  const StillKey a = keyWithCamera(1);
  const StillKey b = keyWithCamera(2);
  const StillKey c = keyWithCamera(3);
  StillPart still;
  struct Frame {
    StillKey key;
    StillUse use;
  };
  // Back to the key kept (the seventh frame), nothing is drawn at all.
  const std::vector<Frame> frames = {
      {a, StillUse::Draw},        {a, StillUse::DrawAndKeep}, {a, StillUse::PutBack}, {a, StillUse::PutBack},
      {b, StillUse::Draw},        {c, StillUse::Draw},        {a, StillUse::PutBack}, {b, StillUse::Draw},
      {b, StillUse::DrawAndKeep}, {a, StillUse::Draw},
  };
  // Frame 1 keeps a. b and c each appear once and replace nothing, so a is put back at frame 6.
  // Frame 8 keeps b in its place, so a must be drawn again at frame 9.
  for (size_t i = 0; i < frames.size(); ++i)
    EXPECT_EQ(still.next(frames[i].key), frames[i].use) << "frame " << i;

  // b is the key kept at this point and would be put back; after forget() it needs two steady
  // frames again.
  still.forget();
  EXPECT_EQ(still.next(b), StillUse::Draw);
  EXPECT_EQ(still.next(b), StillUse::DrawAndKeep);
}

TEST(StillPart, TheViewMovesWhenItsMatricesOrViewportChangeFromTheLastFrame) {
  const StillKey rest = keyWithCamera(1);
  StillKey turned = rest;
  turned.modelview[0] = 0.5f;
  StillKey zoomed = rest;
  zoomed.projection[5] = 2;
  StillKey moved = rest;
  moved.viewport = {0, 0, 400, 300};
  StillKey landed = rest;
  landed.stones[0] = StillStone::Black;
  StillKey resized = turned;
  // Copied from turned, so that only the window differs between those two frames.
  resized.window = {640, 480};
  StillKey menu = resized;
  menu.view = StillView::Menu;
  struct Frame {
    StillKey key;
    bool moves;
  };
  // Each frame against the one before: a new window or view is no motion.
  const std::vector<Frame> frames = {
      {rest, false}, {rest, false},   {turned, true}, {rest, true},     {zoomed, true}, {moved, true},
      {rest, true},  {landed, false}, {turned, true}, {resized, false}, {menu, false},  {resized, false},
  };
  StillPart still;
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(still.viewMoves(frames[i].key), frames[i].moves) << "frame " << i;
    still.next(frames[i].key);
  }
}

TEST(StillPart, StonesDrawnPlainlyAtRestAndGhostsBelongToIt) {
  StoneFrame frame;
  frame.boardSize = 9;
  const auto at = [&](int x, int y) -> StoneDraw& {
    // Coordinates start at 1, and a row is kMaxBoardSize long on any board. (10, 1) is therefore a
    // point of its own, not the start of row 2 on a 9 x 9 board.
    return frame.points[static_cast<size_t>(y - 1) * wire::kMaxBoardSize + static_cast<size_t>(x - 1)];
  };
  at(1, 1) = {.look = StoneLook::Resting, .white = false};
  at(9, 9) = {.look = StoneLook::Resting, .white = true};
  at(2, 1) = {.look = StoneLook::Falling};
  at(3, 1) = {.look = StoneLook::Ghost};
  at(6, 1) = {.look = StoneLook::Ghost, .white = true};
  // At full alpha a fading stone looks like a resting one and is kept; at 0.5 below it is not.
  at(4, 1) = {.look = StoneLook::Fading, .white = true, .alpha = 1.0f};
  at(5, 1) = {.look = StoneLook::Fading, .alpha = 0.5f};
  at(10, 1) = {.look = StoneLook::Resting};  // off a 9 x 9 board
  StillKey key;
  setStillStones(key, frame);
  const auto stone = [&](int x, int y) {
    return key.stones[static_cast<size_t>(y - 1) * wire::kMaxBoardSize + static_cast<size_t>(x - 1)];
  };
  EXPECT_EQ(stone(1, 1), StillStone::Black);
  EXPECT_EQ(stone(9, 9), StillStone::White);
  EXPECT_EQ(stone(4, 1), StillStone::White);
  EXPECT_EQ(stone(3, 1), StillStone::BlackGhost);
  EXPECT_EQ(stone(6, 1), StillStone::WhiteGhost);
  for (int x : {2, 5, 10}) EXPECT_EQ(stone(x, 1), StillStone::None) << x;
  EXPECT_EQ(key.boardSize, 9);

  // A stone that lands changes the key.
  StillKey landed;
  at(2, 1).look = StoneLook::Resting;
  setStillStones(landed, frame);
  EXPECT_FALSE(landed == key);
}

}  // namespace
}  // namespace korvo::app
