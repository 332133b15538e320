#pragma once
// Candidate generators of the computer player. Each looks at one position
// (prev: the board before the opponent's last move, cur: the current board,
// cor: the colour to play), tests candidate points with the ordinary
// legality test and returns them in a fixed order. No board the caller
// holds is changed.

#include <optional>

#include "server/rules/board.h"

namespace korvo {

// A best list (b, A): the highest score met and the points reaching it,
// the most recently found first. Starts as (0, empty).
struct MelhorLista {
  int melhor = 0;
  ListaPontos pontos;
  friend bool operator==(const MelhorLista&, const MelhorLista&) = default;
};

// Every legal point of cor, in reverse scan order.
ListaPontos jogadas_validas(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur, int cor);
// The legal points that capture the most stones.
MelhorLista jogadas_validas_gulosas(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur, int cor);
// The legal points after which the new stone's group has the most liberties.
MelhorLista jogadas_validas_coesas(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur, int cor);
// As `jogadas_validas_coesas`, skipping points where the opponent could not play.
MelhorLista jogadas_validas_coesas2(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur, int cor);
// As `jogadas_validas_coesas` over the candidates in their order; a point
// given twice is scored twice.
MelhorLista lista_validas_coesas(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur, int cor,
                                 const ListaPontos& candidatos);

// Both scans of level 4 in one pass. The cohesive list is given only when
// no point captures (the greedy best is 0), the one case that asks for it.
struct GulosasOuCoesas {
  MelhorLista gulosas;
  std::optional<MelhorLista> coesas;
};
GulosasOuCoesas jogadas_gulosas_ou_coesas(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur,
                                          int cor);

// The best-list update: a lower score changes nothing, an equal one puts p
// in front, a higher one starts a new list [p].
MelhorLista jogadas_gulosas_actualiza(Ponto p, int s, MelhorLista m);
MelhorLista jogadas_coesas_actualiza(Ponto p, int s, MelhorLista m);

// The first point of the list that is legal for cor.
std::optional<Ponto> primeira_jogada_valida(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur,
                                            int cor, const ListaPontos& lista);

}  // namespace korvo
