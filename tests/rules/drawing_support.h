#pragma once
// Helpers shared by the rules tests: boards drawn as text, point lists
// printed the way the protocol writes them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "server/rules/board.h"

namespace korvo::teste {

// The board of a drawing; a broken drawing fails the test that uses it.
inline Tabuleiro tab(std::string_view desenho) {
  auto b = le_desenho(desenho);
  if (!b) ADD_FAILURE() << "bad drawing:\n" << desenho;
  return b.value_or(Tabuleiro{});
}

// "[[2,1],[1,2]]"
inline std::string texto(const ListaPontos& l) {
  std::string s = "[";
  for (size_t i = 0; i < l.size(); ++i) {
    if (i) s += ",";
    s += "[" + std::to_string(l[i].x) + "," + std::to_string(l[i].y) + "]";
  }
  return s + "]";
}

// The stored size equal to the board's side, as in a normal game.
inline Geometria geo(const Tabuleiro& b) { return Geometria(b.lado(), b.lado()); }

}  // namespace korvo::teste
