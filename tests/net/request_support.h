#pragma once
// Helpers shared by the request server tests: boards drawn as text and
// turned into the BoardText a client sends, and requests built from their
// argument texts.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "server/net/arguments.h"
#include "server/rules/board.h"
#include "tests/rules/drawing_support.h"
#include "wire/term_writer.h"

namespace korvo::teste {

// The BoardText of a drawing ("+ X O" rows); a broken drawing fails the test.
inline std::string bt(std::string_view desenho) { return wire::writeQuoted(termo_tabuleiro(tab(desenho))); }

// The BoardText of an empty board of side n.
inline std::string vazio(int n) { return wire::writeQuoted(termo_tabuleiro(Tabuleiro(n))); }

// "nome(a,b,c)"
inline std::string pedido(std::string_view nome, std::initializer_list<std::string_view> args) {
  std::string s(nome);
  s += '(';
  bool primeiro = true;
  for (std::string_view a : args) {
    if (!primeiro) s += ',';
    s += a;
    primeiro = false;
  }
  return s + ')';
}

}  // namespace korvo::teste
