// What the board says beside its stones, in the window: the marker on the
// stone just played, the line of a refused click, the coordinates' key.
#include <gtest/gtest.h>

#include "tests/app/window_fixture.h"

namespace korvo::test {
namespace {

class WindowBoardMarks : public WindowWithServer {
 protected:
  void clickPoint(int x, int y) const {
    const Pixel p = boardPixel(x, y, 19);
    window().click(p.x, p.y);
  }
  // Red pixels within a stone's radius of a 19 x 19 point.
  static int redAround(const Shot& s, int x, int y) {
    const Pixel p = boardPixel(x, y, 19);
    return s.count(p.x - 12, p.y - 12, p.x + 13, p.y + 13, isRed);
  }
  // Red pixels of the HUD's line, in the HUD column between the lower
  // button and the clock.
  static int redLine(const Shot& s) { return s.count(697, 512, 800, 546, isRed); }
};

TEST_F(WindowBoardMarks, TheLastStoneCarriesTheMarkerAndARefusedClickSaysWhy) {
  startHumanGame();
  clickPoint(4, 4);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 1; })) << tail(server->output());
  std::this_thread::sleep_for(2s);  // the stone lands
  const Shot black = shot("marks_black_played");
  EXPECT_GT(redAround(black, 4, 4), 20) << "black's stone is marked";
  EXPECT_LT(redLine(black), 20) << "no line yet";

  // White clicks black's stone: nothing is sent, and the HUD says why.
  clickPoint(4, 4);
  std::this_thread::sleep_for(500ms);
  const Shot refused = shot("marks_refused_click");
  EXPECT_EQ(movesLogged(), 1u);
  EXPECT_GT(redLine(refused), 150) << "the refusal's line";

  clickPoint(16, 16);
  ASSERT_TRUE(eventually(5s, [&] { return movesLogged() == 2; })) << tail(server->output());
  std::this_thread::sleep_for(2s);
  const Shot white = shot("marks_white_played");
  EXPECT_GT(redAround(white, 16, 16), 20) << "white's stone is marked";
  EXPECT_LT(redAround(white, 4, 4), 5) << "and black's no longer";
  EXPECT_LT(redLine(white), 20) << "the line went with the move";
}

TEST_F(WindowBoardMarks, TheCoordinatesShowBesideTheBoardUntilTheirKeyHidesThem) {
  startHumanGame();
  // The row numbers stand left of the board, in the temple's floor.
  const Shot shown = shot("coordinates_shown");
  window().key("l");
  std::this_thread::sleep_for(300ms);
  const Shot hidden = shot("coordinates_hidden");
  EXPECT_GT(hidden.differenceFrom(shown, 60, 0, 104, 600), 0.02);
  EXPECT_LT(hidden.differenceFrom(shown, 110, 0, 640, 570), 0.01) << "the board stays as it was";
  window().key("l");
  std::this_thread::sleep_for(300ms);
  const Shot again = shot("coordinates_shown_again");
  EXPECT_LT(again.differenceFrom(shown, 60, 0, 104, 600), 0.005);
}

}  // namespace
}  // namespace korvo::test
