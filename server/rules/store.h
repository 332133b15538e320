#pragma once
// The facts the server keeps about the game in progress, for the whole
// process and across connections. Every entry is absent at start and is
// replaced whole; reading an absent entry gives no result, which the request
// server turns into an error reply.

#include <array>
#include <cstdint>
#include <optional>

#include "server/rules/board.h"
#include "server/rules/number.h"

namespace korvo {

class Armazem {
 public:
  // `dimensao`: the board size, a positive number.
  const std::optional<Numero>& dimensao() const { return m_dimensao; }
  void define_dimensao(const Numero& n) { m_dimensao = n; }
  void remove_dimensao() { m_dimensao.reset(); }
  // The stored size against one board; no result before any new game.
  std::optional<Geometria> geometria(const Tabuleiro& b) const;

  // `nivel`: the computer level of each colour, stored and removed together.
  std::optional<Numero> nivel(int64_t p) const;
  void define_niveis(const Numero& branco, const Numero& preto) { m_nivel = {branco, preto}; }
  void remove_niveis() { m_nivel.reset(); }

  // `define_capturas`: false (and no change) for a colour other than 1, 2.
  bool define_capturas(int64_t p, const Numero& m);
  // `capturas`: the count of colour p; no result when absent or p is not 1, 2.
  std::optional<Numero> capturas(int64_t p) const;
  // `incrementa_capturas`: adds the captured stones of a stone move.
  void incrementa_capturas(int64_t p, int64_t k, const ListaPontos& capturadas);

  // `define_ultima_jogada`: false (and no change) for a colour other than 1, 2.
  bool define_ultima_jogada(int64_t p, int64_t k);
  std::optional<int64_t> ultima_jogada(int64_t p) const;

  // The updates of an accepted move, in their order: last move kind, the
  // count the client holds, then this move's captures. False, and nothing
  // written, for a colour other than 1 and 2.
  bool regista_jogada(int64_t p, int64_t k, const Numero& contagem, const ListaPontos& capturadas);

 private:
  std::optional<Numero> m_dimensao;
  std::optional<std::array<Numero, 2>> m_nivel;  // white, black
  std::array<std::optional<Numero>, 2> m_capturas;
  std::array<std::optional<int64_t>, 2> m_ultima_jogada;
};

}  // namespace korvo
