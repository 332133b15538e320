#pragma once
// Helpers shared by the rules tests: boards drawn as text, point lists
// printed the way the protocol writes them.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/rules/board.h"

namespace korvo {

// Boards as text drawings: one row per line, symbols of `peca` separated by
// spaces ("+ X O"); dame is drawn as "." and a code outside the table as
// "?", which `le_desenho` refuses.
inline std::string desenha(const Tabuleiro& b) {
  std::string out;
  for (int y = 1; y <= b.lado(); ++y) {
    for (int x = 1; x <= b.lado(); ++x) {
      if (x > 1) out.push_back(' ');
      // Boards from the network may hold any byte; the log must not fail on one.
      char c = peca(b.at(x, y)).value_or('?');
      out.push_back(c == ' ' ? '.' : c);
    }
    out.push_back('\n');
  }
  return out;
}

inline std::optional<Tabuleiro> le_desenho(std::string_view desenho) {
  std::vector<std::vector<uint8_t>> linhas;
  std::vector<uint8_t> atual;
  auto fecha_linha = [&] {
    if (!atual.empty()) linhas.push_back(atual);
    atual.clear();
  };
  for (char c : desenho) {
    switch (c) {
      case '+': atual.push_back(kVazio); break;
      case 'O': atual.push_back(kBranco); break;
      case 'X': atual.push_back(kPreto); break;
      case 'o': atual.push_back(kBrancoMorto); break;
      case 'x': atual.push_back(kPretoMorto); break;
      case '.': atual.push_back(kNeutro); break;  // dame, drawn as '.' to stay visible
      case '\n': fecha_linha(); break;
      case ' ':
      case '\t':
      case '\r': break;
      default: return std::nullopt;
    }
  }
  fecha_linha();
  // Square drawings only, read row after row.
  std::vector<uint8_t> celulas;
  for (const std::vector<uint8_t>& linha : linhas) {
    if (linha.size() != linhas.size()) return std::nullopt;
    celulas.insert(celulas.end(), linha.begin(), linha.end());
  }
  return Tabuleiro(static_cast<int>(linhas.size()), celulas.data());
}

}  // namespace korvo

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
