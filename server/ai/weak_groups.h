#pragma once
// The opponent's weak groups and the moves on their liberties.

#include <optional>
#include <vector>

#include "server/ai/generators.h"
#include "server/ai/random.h"
#include "server/rules/board.h"

namespace korvo {

// A weak-group entry [L, S, P]: liberty count, stone count, liberty points.
struct GrupoFraco {
  int liberdades = 0;
  int pedras = 0;
  ListaPontos pontos;
  friend bool operator==(const GrupoFraco&, const GrupoFraco&) = default;
};
using ListaGruposFracos = std::vector<GrupoFraco>;

struct LiberdadesENum {
  ListaPontos pontos;  // each liberty once, the most recently found first
  int num = 0;
};
// The liberties of the group of cor standing at p.
LiberdadesENum liberdades_e_num(const Geometria& g, const Tabuleiro& b, int cor, Ponto p);

// The groups of cor whose liberty count lies in [minimo, maximo], each met
// once at its first stone in scan order and merged by
// `insere_liberdades_ordenado`.
ListaGruposFracos grupos_com_liberdades(const Geometria& g, const Tabuleiro& b, int cor, int minimo,
                                        int maximo);

// Merges [L, S, P] into w: appended to the first entry of equal L and S, else
// inserted before the first entry with L' >= L and S' <= S, else appended.
ListaGruposFracos insere_liberdades_ordenado(ListaGruposFracos w, int l, int s, const ListaPontos& p);

// The first legal liberty of cor over the entries in order.
std::optional<Ponto> primeira_liberdade_valida(const Geometria& g, const Tabuleiro& prev,
                                               const Tabuleiro& cur, int cor, const ListaGruposFracos& w);
// For the first entry whose liberties hold legal points with a cohesive best
// score of at least `minimo`, one of those best points picked at random.
std::optional<Ponto> primeira_liberdade_coesa_valida(const Geometria& g, const Tabuleiro& prev,
                                                     const Tabuleiro& cur, int cor, int minimo,
                                                     const ListaGruposFracos& w, Aleatorio& aleatorio);

}  // namespace korvo
