#pragma once
// Boards drawn as text for the scoring tests.

#include <gtest/gtest.h>

#include <string_view>

#include "server/rules/board.h"

namespace korvo::teste {

// The drawing must be a square board; a bad fixture fails the test.
inline Tabuleiro tab(std::string_view desenho) {
  auto b = le_desenho(desenho);
  EXPECT_TRUE(b.has_value()) << "bad drawing:\n" << desenho;
  return b.value_or(Tabuleiro());
}

}  // namespace korvo::teste
