/*
 * Scans the board's points, or a given candidate list, with the ordinary legality test and keeps
 * either all legal points or those with the best score. Each scoring scan feeds an Acumulador,
 * which applies the one rule in actualiza and hands its list over once at the end. Points are
 * gathered back to front and reversed on delivery, so results read latest found first. The
 * single-step updates share that rule but work on a list already in its final order. No state is
 * kept between calls.
 */
#include "server/ai/generators.h"

#include <algorithm>

#include "server/rules/groups.h"
#include "server/rules/moves.h"

namespace korvo {
namespace {

// The one best-list rule, over any list that can be emptied and can take a
// point in front.
template <class Lista>
void actualiza(int& melhor, Lista& lista, Ponto p, int s) {
  // Scores 0, 2, 1, 2 for points a, b, c, d from a start of (0, empty): a ties and enters, b
  // clears the list, c is dropped, d goes in front, which leaves (2, [d, b]).
  if (s < melhor) return;
  if (s > melhor) {
    melhor = s;
    lista.clear();
  }
  lista.poe_a_frente(p);
}

// A list kept back to front, so that putting a point in front is cheap
// inside the scans; `entrega` turns it the right way round once.
struct ListaInvertida {
  ListaPontos v;
  void clear() { v.clear(); }
  void poe_a_frente(Ponto p) { v.push_back(p); }
  // Callable only on an expiring list, since it empties v. The explicit move is needed because v
  // is a member and would otherwise be copied.
  ListaPontos entrega() && {
    std::reverse(v.begin(), v.end());
    return std::move(v);
  }
};

// Holds a reference to a list in final order, so it must not outlive that list. Each front
// insertion shifts all the points, which suits one update but not a whole scan.
struct ListaDireita {
  ListaPontos& v;
  void clear() { v.clear(); }
  void poe_a_frente(Ponto p) { v.insert(v.begin(), p); }
};

struct Acumulador {
  // Scores are counts, never below 0, so a first score of 0 ties with this start and is kept. A
  // position without captures therefore puts every legal point in the greedy list.
  int melhor = 0;
  ListaInvertida lista;
  void regista(Ponto p, int s) { actualiza(melhor, lista, p, s); }
  MelhorLista entrega() && { return {melhor, std::move(lista).entrega()}; }
};

// The greedy score: stones captured. No result when the point is illegal.
std::optional<int> capturas_de(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur, int cor,
                               int x, int y) {
  auto j = jogada_valida(g, prev, cur, cor, x, y, kJogar);
  // An illegal point must give no result rather than 0, because a 0 could enter the list as a tie.
  if (!j) return std::nullopt;
  return static_cast<int>(j->capturadas.size());
}

// The cohesive score: liberties of the new stone's group after its captures.
std::optional<int> liberdades_de(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur, int cor,
                                 int x, int y) {
  auto j = jogada_valida(g, prev, cur, cor, x, y, kJogar);
  if (!j) return std::nullopt;
  // Counted on the board after the move: cur does not hold the new stone yet and still holds the
  // stones it captures.
  return num_liberdades(g, j->novo, cor, x, y);
}

}  // namespace

ListaPontos jogadas_validas(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur, int cor) {
  ListaInvertida lista;
  g.para_cada_ponto([&](int x, int y) {
    if (pedra_legal(g, prev, cur, cor, x, y)) lista.poe_a_frente({x, y});
  });
  return std::move(lista).entrega();
}

MelhorLista jogadas_validas_gulosas(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur,
                                    int cor) {
  Acumulador acc;
  g.para_cada_ponto([&](int x, int y) {
    if (auto s = capturas_de(g, prev, cur, cor, x, y)) acc.regista({x, y}, *s);
  });
  return std::move(acc).entrega();
}

MelhorLista jogadas_validas_coesas(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur, int cor) {
  Acumulador acc;
  g.para_cada_ponto([&](int x, int y) {
    if (auto s = liberdades_de(g, prev, cur, cor, x, y)) acc.regista({x, y}, *s);
  });
  return std::move(acc).entrega();
}

MelhorLista jogadas_validas_coesas2(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur,
                                    int cor) {
  Acumulador acc;
  auto adversario = troca_peca(cor);
  // A colour code without an opponent gives (0, empty), the same answer as a position with no
  // legal point.
  if (!adversario) return {};
  g.para_cada_ponto([&](int x, int y) {
    // The opponent is tested on the same two boards, as if it were to move now. A point must pass
    // this test and the legality test for cor inside liberdades_de.
    if (!pedra_legal(g, prev, cur, *adversario, x, y)) return;
    if (auto s = liberdades_de(g, prev, cur, cor, x, y)) acc.regista({x, y}, *s);
  });
  return std::move(acc).entrega();
}

GulosasOuCoesas jogadas_gulosas_ou_coesas(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur,
                                          int cor) {
  Acumulador gulosas, coesas;
  bool sem_captura = true;
  g.para_cada_ponto([&](int x, int y) {
    // One legality test per point serves both scores; running the two separate scans would test
    // each point twice.
    auto j = jogada_valida(g, prev, cur, cor, x, y, kJogar);
    if (!j) return;
    int capturas = static_cast<int>(j->capturadas.size());
    gulosas.regista({x, y}, capturas);
    // After the first capture the cohesive list can no longer be asked for.
    sem_captura = sem_captura && capturas == 0;
    if (sem_captura) coesas.regista({x, y}, num_liberdades(g, j->novo, cor, x, y));
  });
  GulosasOuCoesas r{std::move(gulosas).entrega(), std::nullopt};
  // With a capture, coesas holds only the points met before it and is dropped. With no legal point
  // at all the flag is still true, so the cohesive list is present but empty.
  if (sem_captura) r.coesas = std::move(coesas).entrega();
  return r;
}

MelhorLista lista_validas_coesas(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur, int cor,
                                 const ListaPontos& candidatos) {
  // Ties come out in reverse candidate order: [a, b] with equal scores gives [b, a].
  Acumulador acc;
  for (const Ponto& p : candidatos)
    if (auto s = liberdades_de(g, prev, cur, cor, p.x, p.y)) acc.regista(p, *s);
  return std::move(acc).entrega();
}

MelhorLista jogadas_gulosas_actualiza(Ponto p, int s, MelhorLista m) {
  // lista refers to the points of the local m, so the update changes m in place and the caller
  // gets it back whole.
  ListaDireita lista{m.pontos};
  actualiza(m.melhor, lista, p, s);
  return m;
}

MelhorLista jogadas_coesas_actualiza(Ponto p, int s, MelhorLista m) {
  return jogadas_gulosas_actualiza(p, s, std::move(m));
}

std::optional<Ponto> primeira_jogada_valida(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur,
                                            int cor, const ListaPontos& lista) {
  for (const Ponto& p : lista)
    if (pedra_legal(g, prev, cur, cor, p.x, p.y)) return p;
  return std::nullopt;
}

}  // namespace korvo
