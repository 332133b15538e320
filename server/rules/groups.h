#pragma once
// Groups of stones and their liberties: the two floods under captures,
// suicide and the computer player.

#include <optional>

#include "server/rules/board.h"

namespace korvo {

struct Grupo {
  Tabuleiro depois;    // the board with the group's stones cleared to empty
  ListaPontos pedras;  // starting stone first, then depth-first
};

// `grupo`: the group of colour p containing (x, y). Outside, empty or an
// opponent stone gives an empty group and the board unchanged. Any code other
// than empty and the opponent's is flooded like an own stone.
Grupo grupo(const Geometria& g, const Tabuleiro& b, int p, int x, int y);
// The stones of that group alone, without building the cleared board.
void pedras_do_grupo(const Geometria& g, const Tabuleiro& b, int p, int x, int y, ListaPontos& saida);

// `liberdades`: the distinct empty points next to the group of p containing
// (x, y), most recently found first. Started on an empty point it returns
// that point; on an opponent stone, nothing.
ListaPontos liberdades(const Geometria& g, const Tabuleiro& b, int p, int x, int y);
// `num_liberdades`: the length of `liberdades`.
int num_liberdades(const Geometria& g, const Tabuleiro& b, int p, int x, int y);
// `sem_liberdades`: true when the group has no liberty.
bool sem_liberdades(const Geometria& g, const Tabuleiro& b, int p, int x, int y);
// The negation of `sem_liberdades`, stopping at the first liberty seen.
bool tem_liberdade(const Geometria& g, const Tabuleiro& b, int p, int x, int y);

}  // namespace korvo
