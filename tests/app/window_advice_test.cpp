// The advisor in the window: Korvo's own search beside the client (the
// default advisor) shows a hint and the territory in a game of two humans.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "client/app/core/game_state.h"
#include "tests/app/window_fixture.h"

namespace korvo::test {
namespace {

constexpr int kSize = 19;

int brightness(const Shot::Rgb& c) { return (c.r + c.g + c.b) / 3; }

// The points of the board whose look (a little off the intersection, where
// the territory's square and a stone both show) differs between two shots
// by more than `by`, leaving out those in `skip`.
std::vector<int> changedPoints(const Shot& a, const Shot& b, int by, const std::vector<int>& skip = {}) {
  std::vector<int> out;
  for (int y = 1; y <= kSize; ++y)
    for (int x = 1; x <= kSize; ++x) {
      const int point = (y - 1) * kSize + x;
      bool skipped = false;
      for (int s : skip) skipped = skipped || s == point;
      const Pixel p = boardPixel(x, y, kSize);
      if (!skipped &&
          std::abs(brightness(a.mean(p.x + 3, p.y + 3, 1)) - brightness(b.mean(p.x + 3, p.y + 3, 1))) > by)
        out.push_back(point);
    }
  return out;
}

class WindowAdvice : public WindowWithServer {
 protected:
  void clickPoint(int x, int y) const {
    const Pixel p = boardPixel(x, y, kSize);
    window().click(p.x, p.y);
  }
};

TEST_F(WindowAdvice, AHintStoneShowsOnAnEmptyPointAndTheTerritoryComesAndGoes) {
  startHumanGame();
  clickPoint(4, 4);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 1; })) << tail(server->output());
  std::this_thread::sleep_for(1500ms);
  clickPoint(16, 16);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 2; })) << tail(server->output());
  std::this_thread::sleep_for(1500ms);  // the stone lands; black moves
  window().pointAt(20, 20);
  const Shot before = shot("advice_before");

  window().key("h");
  std::vector<int> hinted;
  // A shot a little more often than the hint's pulse, for 3 s at most.
  const bool shown = eventually(3s, [&] {
    hinted = changedPoints(shot("advice_hint"), before, 25);
    return !hinted.empty();
  });
  ASSERT_TRUE(shown) << "no hint within 3 s" << client->output();
  for (int point : hinted) {
    const int x = (point - 1) % kSize + 1, y = (point - 1) / kSize + 1;
    EXPECT_FALSE((x == 4 && y == 4) || (x == 16 && y == 16)) << "a hint on a stone at " << x << "," << y;
  }
  EXPECT_LE(hinted.size(), 3u) << "the best move and the next two at most";
  // The fainter two and the pulse: every point a hint stone may touch.
  std::vector<int> anyHint;
  for (int i = 0; i < 4; ++i) {
    for (int point : changedPoints(shot("advice_hint"), before, 6))
      if (std::find(anyHint.begin(), anyHint.end(), point) == anyHint.end()) anyHint.push_back(point);
    std::this_thread::sleep_for(250ms);
  }

  window().key("t");
  std::vector<int> owned;
  ASSERT_TRUE(eventually(3s,
                         [&] {
                           owned = changedPoints(shot("advice_territory"), before, 12, anyHint);
                           return owned.size() >= 10;
                         }))
      << "the territory shows on " << owned.size() << " points";

  window().key("t");
  std::vector<int> left;
  EXPECT_TRUE(eventually(3s,
                         [&] {
                           left = changedPoints(shot("advice_territory_off"), before, 12, anyHint);
                           return left.empty();
                         }))
      << "the territory still shows on " << left.size() << " points";
}

}  // namespace
}  // namespace korvo::test
