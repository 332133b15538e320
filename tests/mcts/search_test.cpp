#include "server/mcts/search.h"

#include <gtest/gtest.h>

namespace korvo::mcts {
namespace {

TEST(Busca, AnEmptyBoardGetsAMoveForTheSideToMove) {
  Busca busca(Config{1, 1});
  ASSERT_TRUE(busca.posiciona(Tabuleiro(9), {}, kPreto, 7.5));
  Analise a = busca.pensa(Orcamento{200, 5});
  EXPECT_EQ(a.posse.size(), 81u);
  EXPECT_EQ(busca.escolhe(a).cor, kPreto);
}

}  // namespace
}  // namespace korvo::mcts
