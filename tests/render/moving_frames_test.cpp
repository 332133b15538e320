// How large a moving frame is drawn: which renderer draws in software, the
// plan the environment asks for, the reduced picture's size, and the choice
// timed between the two sizes.
#include "client/render/moving_frames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvo::render {
namespace {

// A stated answer about acceleration wins over the name: the llvmpipe row with true is not
// software, and the plain GPU name with false is. The name decides only on nullopt, and an empty
// one counts as hardware.
TEST(MovingFrames, SoftwareIsWhatTheRendererSaysElseWhatItsNameSays) {
  struct Case {
    std::optional<bool> accelerated;
    const char* name;
    bool software;
  };
  const std::vector<Case> cases = {
      {true, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
      {false, "Some GPU", true},
      {std::nullopt, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {std::nullopt, "softpipe", true},
      {std::nullopt, "Mesa X11 Software Rasterizer", true},
      {std::nullopt, "Some GPU/PCIe/SSE2", false},
      {std::nullopt, "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(rendererInSoftware(c.accelerated, c.name), c.software) << c.name;
}

TEST(MovingFrames, PlanFollowsTheEnvironmentThenTheRenderer) {
  struct Case {
    bool software;
    const char* asked;
    MovingFramePlan plan;
  };
  // An asked scale of "1" must compare equal to this plan, so it comes out as Full and not as
  // Reduced at scale 1.
  const MovingFramePlan full{MovingSize::Full, 1};
  const MovingFramePlan timed{MovingSize::Timed, kSoftwareMovingScale};
  const std::vector<Case> cases = {
      {false, nullptr, full},
      {true, nullptr, timed},
      {false, "0.5", {MovingSize::Reduced, 0.5f}},
      {true, "0.75", {MovingSize::Reduced, 0.75f}},
      {true, "1", full},
      // Not a scale in (0, 1]: as if not asked.
      {true, "", timed},
      {true, "0", timed},
      {true, "-0.5", timed},
      {true, "1.5", timed},
      {true, "0.5x", timed},
      {false, "half", full},
  };
  for (const Case& c : cases)
    EXPECT_EQ(movingFramePlan(c.software, c.asked), c.plan)
        << c.software << " " << (c.asked != nullptr ? c.asked : "(unset)");
}

// Each side is scaled and rounded, then 2 texels are added and the sum goes up to a power of two:
// 1920 x 1080 at 0.6 is 1152 x 648, and 1154 x 650 needs 2048 x 1024. With a largest texture of
// 1024 that gives nullopt, as do scales 0 and 1, sides below 1, and a 1 x 1 picture that cannot
// shrink.
TEST(MovingFrames, ReducedSizeKeepsABorderTexelInsideAPowerOfTwoTexture) {
  struct Case {
    int width, height;
    float scale;
    int largestTexture;
    std::optional<ReducedSize> size;
  };
  const std::vector<Case> cases = {
      {800, 600, 0.6f, 2048, ReducedSize{480, 360, 512, 512}},
      {1920, 1080, 0.6f, 2048, ReducedSize{1152, 648, 2048, 1024}},
      // 510 + 2 still fits 512; 511 + 2 does not.
      {850, 600, 0.6f, 2048, ReducedSize{510, 360, 512, 512}},
      {852, 600, 0.6f, 2048, ReducedSize{511, 360, 1024, 512}},
      {3, 1, 0.5f, 2048, ReducedSize{2, 1, 4, 4}},
      {1920, 1080, 0.6f, 1024, std::nullopt},
      {800, 600, 1.0f, 2048, std::nullopt},
      {800, 600, 0.0f, 2048, std::nullopt},
      {1, 1, 0.5f, 2048, std::nullopt},
      {0, 600, 0.6f, 2048, std::nullopt},
      {800, -1, 0.6f, 2048, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reducedSizeFor(c.width, c.height, c.scale, c.largestTexture), c.size)
        << c.width << " x " << c.height << " at " << c.scale;
}

// The sizes of `frames` moving frames in a row, each timed as `cost` says.
std::string sizesOf(MovingFrameChoice& choice, int frames, double (*cost)(bool reduced, int frame)) {
  std::string sizes;
  for (int i = 0; i < frames; ++i) {
    // The size is read before the cost is reported, since timed() may switch the choice to the
    // other size for the next frame.
    const bool reduced = choice.reduced();
    sizes += reduced ? 'r' : 'f';
    choice.timed(cost(reduced, i));
  }
  return sizes;
}

TEST(MovingFrames, TimedChoiceKeepsTheCheaperSize) {
  constexpr int kTiming = 6 * MovingFrameChoice::kRunFrames;
  const std::string timing = "ffffffrrrrrrffffffrrrrrrffffffrrrrrr";
  // The literal spells out runs of six frames, so a changed kRunFrames stops the test here and not
  // in confusing mismatches below.
  ASSERT_EQ(timing.size(), static_cast<size_t>(kTiming));
  struct Case {
    const char* what;
    double (*cost)(bool reduced, int frame);
    char kept;
  };
  const std::vector<Case> cases = {
      {"reduced a fifth cheaper", [](bool reduced, int) { return reduced ? 0.008 : 0.010; }, 'r'},
      {"reduced dearer", [](bool reduced, int) { return reduced ? 0.012 : 0.010; }, 'f'},
      {"reduced cheaper, but by less than a tenth",
       [](bool reduced, int) { return reduced ? 0.0095 : 0.010; }, 'f'},
      // The first frame of each run is not counted, however dear.
      {"reduced cheaper, its first frames dear",
       [](bool reduced, int frame) {
         // This hits frames 0, 6, 12 and so on, the first of each run for both sizes.
         if (frame % MovingFrameChoice::kRunFrames == 0) return 1.0;
         return reduced ? 0.008 : 0.010;
       },
       'r'},
      // A median: a few dear frames in a run do not decide.
      {"reduced cheaper but for two dear frames",
       [](bool reduced, int frame) {
         // Frames 8 and 9 fall in the first reduced run, frames 6 to 11. Frame 6 is not counted,
         // so two of the five counted frames are dear and the middle one still costs 0.008.
         if (reduced && (frame == 8 || frame == 9)) return 1.0;
         return reduced ? 0.008 : 0.010;
       },
       'r'},
  };
  for (const Case& c : cases) {
    MovingFrameChoice choice(MovingSize::Timed);
    EXPECT_EQ(sizesOf(choice, kTiming, c.cost), timing) << c.what;
    EXPECT_TRUE(choice.decided()) << c.what;
    // The frame number given to the cost starts again at 0, so the dear frames come round once
    // more. They must not reopen a choice already made.
    EXPECT_EQ(sizesOf(choice, 20, c.cost), std::string(20, c.kept)) << c.what;
  }
}

TEST(MovingFrames, FixedSizesAreNeverTimed) {
  // The costs swing a hundredfold from frame to frame, and 50 frames outlast the 36 of a timing,
  // so a fixed size that listened to them would show it.
  const auto cost = [](bool, int frame) { return frame % 2 == 0 ? 0.001 : 0.1; };
  for (const auto& [size, sizes] : {std::pair{MovingSize::Full, 'f'}, std::pair{MovingSize::Reduced, 'r'}}) {
    MovingFrameChoice choice(size);
    EXPECT_TRUE(choice.decided());
    EXPECT_EQ(sizesOf(choice, 50, cost), std::string(50, sizes));
  }
  MovingFrameChoice timing(MovingSize::Timed);
  EXPECT_FALSE(timing.decided());
}

}  // namespace
}  // namespace korvo::render
