#pragma once
// Conversions between request terms and the values the rules work on. Every
// reader gives no result for a term of the wrong type, so the dispatcher can
// answer with its error reply instead of guessing.

#include <cstdint>
#include <optional>
#include <string_view>

#include "server/rules/board.h"
#include "server/rules/number.h"
#include "wire/term.h"

namespace korvo {

// A board: a list of N lists of N integers 0..5, N at most kLadoMaximo;
// `[]` is the 0 x 0 board.
std::optional<Tabuleiro> le_tabuleiro(const wire::Term& t);
// Any integer or float, kept exactly as sent.
std::optional<Numero> le_numero(const wire::Term& t);
// An integer, digits kept whatever its length.
std::optional<Numero> le_inteiro(const wire::Term& t);
// A coordinate: an integer, clamped far outside any board so that neighbour
// arithmetic on it can never overflow.
std::optional<int> le_coordenada(const wire::Term& t);
// A colour or a move kind: an integer clamped to 64 bits, which keeps a
// longer one invalid.
std::optional<int64_t> le_codigo(const wire::Term& t);

// A board as a list of lists of integers, whose quoted form is a BoardText.
wire::Term termo_tabuleiro(const Tabuleiro& b);
// A point list as [[X,Y],...]; `[]` when empty.
wire::Term termo_pontos(const ListaPontos& pontos);

// The same written into a term that may hold an earlier reply: storage the
// new value can use is kept (a board of the same side costs no allocation).
// Every term written holds only the fields its kind uses.
void escreve_tabuleiro(const Tabuleiro& b, wire::Term& out);
void escreve_pontos(const ListaPontos& pontos, wire::Term& out);
void escreve_numero(const Numero& n, wire::Term& out);
void escreve_inteiro(int64_t v, wire::Term& out);
void escreve_atomo(std::string_view nome, wire::Term& out);
void escreve_variavel(std::string_view nome, wire::Term& out);
// A compound term of `aridade` arguments, left for the caller to write.
void escreve_composto(std::string_view nome, size_t aridade, wire::Term& out);

}  // namespace korvo
