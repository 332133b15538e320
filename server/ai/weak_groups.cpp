/*
 * Finds the groups of one colour by liberty count and picks moves on their liberties.
 * grupos_com_liberdades takes each group off a working board and merges it into a list through
 * insere_liberdades_ordenado. The two searches walk such a list from the front and stop at the
 * first entry that gives a move, so its order sets the priority.
 */
#include "server/ai/weak_groups.h"

#include <algorithm>

#include "server/rules/groups.h"

namespace korvo {

LiberdadesENum liberdades_e_num(const Geometria& g, const Tabuleiro& b, int cor, Ponto p) {
  LiberdadesENum r{liberdades(g, b, cor, p.x, p.y), 0};
  r.num = static_cast<int>(r.pontos.size());
  return r;
}

ListaGruposFracos grupos_com_liberdades(const Geometria& g, const Tabuleiro& b, int cor, int minimo,
                                        int maximo) {
  ListaGruposFracos w;
  auto adversario = troca_peca(cor);
  if (!adversario) return w;
  // Groups met are cleared on the working copy, so each is met only once.
  Tabuleiro trabalho = b;
  ListaPontos pedras;
  g.para_cada_ponto([&](int x, int y) {
    uint8_t c = trabalho.at(x, y);
    if (c == kVazio || c == *adversario) return;
    LiberdadesENum libs = liberdades_e_num(g, trabalho, cor, {x, y});
    pedras_do_grupo(g, trabalho, cor, x, y, pedras);
    // Liberties and stones must both be read before this clearing. It adds no liberties to groups
    // met later, since touching stones of one colour belong to the same group.
    for (const Ponto& pt : pedras) trabalho.set(pt.x, pt.y, kVazio);
    if (libs.num >= minimo && libs.num <= maximo)
      w = insere_liberdades_ordenado(std::move(w), libs.num, static_cast<int>(pedras.size()), libs.pontos);
  });
  return w;
}

ListaGruposFracos insere_liberdades_ordenado(ListaGruposFracos w, int l, int s, const ListaPontos& p) {
  auto igual = std::find_if(w.begin(), w.end(),
                            [&](const GrupoFraco& e) { return e.liberdades == l && e.pedras == s; });
  if (igual != w.end()) {
    // Shared liberties stay twice: the entry keeps both groups' lists whole.
    igual->pontos.insert(igual->pontos.end(), p.begin(), p.end());
    return w;
  }
  // Adding (L 2, S 1) to [(2, 3), (3, 1)] places it before (3, 1). Both tests must hold for the
  // same entry, so (1, 1) added to [(2, 3)] goes to the end despite having fewer liberties.
  auto antes = std::find_if(w.begin(), w.end(),
                            [&](const GrupoFraco& e) { return e.liberdades >= l && e.pedras <= s; });
  w.insert(antes, GrupoFraco{l, s, p});
  return w;
}

std::optional<Ponto> primeira_liberdade_valida(const Geometria& g, const Tabuleiro& prev,
                                               const Tabuleiro& cur, int cor, const ListaGruposFracos& w) {
  for (const GrupoFraco& e : w)
    if (auto p = primeira_jogada_valida(g, prev, cur, cor, e.pontos)) return p;
  return std::nullopt;
}

std::optional<Ponto> primeira_liberdade_coesa_valida(const Geometria& g, const Tabuleiro& prev,
                                                     const Tabuleiro& cur, int cor, int minimo,
                                                     const ListaGruposFracos& w, Aleatorio& aleatorio) {
  for (const GrupoFraco& e : w) {
    MelhorLista m = lista_validas_coesas(g, prev, cur, cor, e.pontos);
    // The empty test comes first because indice needs at least one point. A draw is made only for
    // the entry chosen, and a best point listed twice in a merged entry has twice the chance.
    if (!m.pontos.empty() && m.melhor >= minimo) return m.pontos[aleatorio.indice(m.pontos.size())];
  }
  return std::nullopt;
}

}  // namespace korvo
