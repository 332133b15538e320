#include <gtest/gtest.h>

#include "server/mcts/search.h"
#include "tests/rules/drawing_support.h"

namespace korvo::mcts {
namespace {

using teste::tab;
using teste::texto;

// The judgement reads chains against an ownership drawn by hand: black owns
// its stones, the left column's liberties and the bottom row; white owns its
// stones and the right side; the liberties between the two walls are no
// one's. The lone white stone on black's side is dead; the two walls that
// share those liberties live in seki.
TEST(JulgaPedras, TellsDeadSekiAndLivingChainsFromTheOwnership) {
  Tabuleiro t =
      tab("X + O + +\n"
          "X + O + +\n"
          "X + O + +\n"
          "X X X X X\n"
          "+ + O + +\n");
  const std::vector<double> posse = {
      1, 0, -1, -1, -1,  //
      1, 0, -1, -1, -1,  //
      1, 0, -1, -1, -1,  //
      1, 1, 1,  1,  1,   //
      1, 1, 1,  1,  1,   //
  };
  Julgamento j = julga_pedras(t, posse);
  EXPECT_EQ(texto(j.mortas), "[[3,5]]");
  EXPECT_EQ(texto(j.seki), "[[1,1],[3,1],[1,2],[3,2],[1,3],[3,3],[1,4],[2,4],[3,4],[4,4],[5,4]]");
  EXPECT_TRUE(j.vivas.empty());
  // An ownership of the wrong size judges nothing.
  EXPECT_TRUE(julga_pedras(t, {}).vivas.empty());
}

}  // namespace
}  // namespace korvo::mcts
