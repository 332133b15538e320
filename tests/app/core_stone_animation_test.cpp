/*
 * Drives a StoneAnimation frame by frame over hand-filled boards and checks what it draws and what
 * it leaves in the cells. A test writes animation codes into the cells, then alternates step,
 * which gives the frame to draw, with advance, which moves time on by one frame. With the last
 * argument of step true, finished stones are settled in the board itself; with false the board has
 * to come out unchanged. A fall runs first and the fade follows it, so the expected frame counts
 * add up.
 */
#include <gtest/gtest.h>

#include "client/app/core/stone_animation.h"

namespace korvo::app {
namespace {

constexpr int kN = 9;

// Steps the animation as the frame does in play: step, then one frame
// further while anything animates. Returns the frames until nothing did.
int framesUntilSettled(StoneAnimation& animation, wire::ClientBoard& cells, bool live, int limit = 1000) {
  for (int frame = 1; frame <= limit; ++frame) {
    // The settling step counts too, and no advance follows it. An animation that outlasts the
    // limit gives -1, which fails a caller's lower bound.
    if (animation.step(cells, kN, live).animating == 0) return frame;
    animation.advance();
  }
  return -1;
}

TEST(StoneAnimation, FallingStoneLandsAfter72FramesSpinningAsItFalls) {
  StoneAnimation animation;
  BoardState live;
  wire::cellAt(live.board, 4, 5) = kFallingBlack;
  for (int frame = 0; frame < kFallFrames; ++frame) {
    const StoneFrame& f = animation.step(live.board, kN, true);
    ASSERT_EQ(f.animating, 1) << "frame " << frame;
    const StoneDraw& d = f.at(4, 5);
    EXPECT_EQ(d.look, StoneLook::Falling);
    EXPECT_FALSE(d.white);
    EXPECT_FLOAT_EQ(d.spin, kSpinStep * static_cast<float>(frame));
    // The stone starts two board heights up and is expected to sink evenly towards one: halfway
    // through the fall the lift is 1.5 board heights.
    EXPECT_NEAR(d.lift, 2 * kBoardHeight - kBoardHeight * frame / kFallFrames, 1e-5);
    EXPECT_EQ(d.sparkle, Sparkle::Orange);
    EXPECT_TRUE(f.sparkles);
    animation.advance();
  }
  const StoneFrame& landed = animation.step(live.board, kN, true);
  EXPECT_EQ(landed.animating, 0);
  EXPECT_EQ(landed.at(4, 5).look, StoneLook::Resting);
  EXPECT_EQ(wire::cellAt(live.board, 4, 5), 2) << "the stone is settled on the record";
}

TEST(StoneAnimation, CapturesFadeAfterTheLandingAndLeaveTheBoardUncounted) {
  StoneAnimation animation;
  BoardState live;
  wire::cellAt(live.board, 2, 1) = kFallingBlack;
  wire::cellAt(live.board, 1, 1) = kFadingWhite;
  wire::cellAt(live.board, 3, 1) = kFadingWhite;
  live.whiteCaptured = 4;

  int frame = 0;
  // The cell changes during step, so the landing happens inside the body and that pass is counted
  // as well: kFallFrames falling steps plus the landing one. The cap of 200 ends the loop should
  // the stone not land, and the ASSERT then fails.
  while (wire::cellAt(live.board, 2, 1) == kFallingBlack && frame < 200) {
    const StoneFrame& f = animation.step(live.board, kN, true);
    if (wire::cellAt(live.board, 2, 1) == kFallingBlack) {
      EXPECT_EQ(f.at(1, 1).sparkle, Sparkle::None) << "no fading while a stone falls";
      EXPECT_FLOAT_EQ(animation.fadeAlpha(), 1.0f);
    }
    animation.advance();
    ++frame;
  }
  ASSERT_EQ(frame, kFallFrames + 1);
  EXPECT_FLOAT_EQ(animation.fadeAlpha(), 1.0f - kFadeStep) << "the landing frame starts the fade";

  // Starts at 1 because the landing frame has already taken the first fade step.
  int fadeFrames = 1;
  while (wire::cellAt(live.board, 1, 1) == kFadingWhite && fadeFrames < 200) {
    const StoneFrame& f = animation.step(live.board, kN, true);
    if (wire::cellAt(live.board, 1, 1) == kFadingWhite) {
      EXPECT_EQ(f.at(1, 1).sparkle, Sparkle::Violet);
      EXPECT_EQ(f.at(1, 1).look, StoneLook::Fading);
    } else {
      EXPECT_EQ(f.animating, 0) << "removed stones no longer animate";
    }
    animation.advance();
    ++fadeFrames;
  }
  EXPECT_GE(fadeFrames, 100);
  EXPECT_LE(fadeFrames, 101);
  EXPECT_EQ(wire::cellAt(live.board, 1, 1), 0);
  EXPECT_EQ(wire::cellAt(live.board, 3, 1), 0);
  EXPECT_EQ(live.whiteCaptured, 4) << "prisoners were counted when the move was judged";
  EXPECT_EQ(live.blackCaptured, 0);
  // Full again once the faded stones are gone, ready for the next capture.
  EXPECT_FLOAT_EQ(animation.fadeAlpha(), 1.0f);
}

TEST(StoneAnimation, ClassifiesSettledCodes) {
  StoneAnimation animation;
  BoardState live;
  struct Case {
    uint8_t code;
    StoneLook look;
    bool white;
    float alpha;
  };
  const Case cases[] = {
      {0, StoneLook::None, false, 1.0f},         {1, StoneLook::Resting, true, 1.0f},
      {2, StoneLook::Resting, false, 1.0f},      {3, StoneLook::Ghost, true, kGhostAlpha},
      {4, StoneLook::Ghost, false, kGhostAlpha}, {5, StoneLook::None, false, 1.0f},
      {9, StoneLook::None, false, 1.0f},
  };
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
    wire::cellAt(live.board, i + 1, 1) = cases[i].code;
  const StoneFrame& f = animation.step(live.board, kN, true);
  EXPECT_EQ(f.animating, 0);
  EXPECT_FALSE(f.sparkles);
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const StoneDraw& d = f.at(i + 1, 1);
    EXPECT_EQ(d.look, cases[i].look) << "code " << int(cases[i].code);
    EXPECT_EQ(d.white, cases[i].white) << "code " << int(cases[i].code);
    EXPECT_FLOAT_EQ(d.alpha, cases[i].alpha) << "code " << int(cases[i].code);
  }
}

TEST(StoneAnimation, ReplayAnimatesWithoutChangingTheRecord) {
  StoneAnimation animation;
  wire::ClientBoard shown{};
  wire::cellAt(shown, 5, 5) = kFallingWhite;
  wire::cellAt(shown, 5, 6) = kFadingBlack;
  const wire::ClientBoard before = shown;
  const int frames = framesUntilSettled(animation, shown, false);
  EXPECT_GT(frames, kFallFrames + 90);
  EXPECT_LT(frames, kFallFrames + 110);
  EXPECT_EQ(shown, before);
  // The board still holds the falling code, so the animation itself has to remember that the stone
  // is down.
  EXPECT_TRUE(animation.replayLanded());
}

}  // namespace
}  // namespace korvo::app
