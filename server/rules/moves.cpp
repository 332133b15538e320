#include "server/rules/moves.h"

#include "server/rules/flood.h"
#include "server/rules/groups.h"

namespace korvo {
namespace {

constexpr Ponto kVizinhosCaptura[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Removes dead neighbours in place on `novo`, which already holds the new
// stone, appending the captured stones; the capture step of `jogada_valida`.
// A neighbouring group found alive stays alive while later dead groups are
// removed, so testing it again costs an early-exit flood and needs no list.
void captura_em(const Geometria& g, Tabuleiro& novo, int q, int x, int y, ListaPontos* capturadas) {
  thread_local ListaPontos pedras;
  for (Ponto d : kVizinhosCaptura) {
    int a = x + d.x, b = y + d.y;
    if (!g.legivel(novo, a, b) || novo.at(a, b) != q) continue;
    if (tem_liberdade(g, novo, q, a, b)) continue;
    pedras_do_grupo(g, novo, q, a, b, pedras);
    for (const Ponto& pt : pedras) novo.set(pt.x, pt.y, kVazio);
    if (capturadas) capturadas->insert(capturadas->end(), pedras.begin(), pedras.end());
  }
}

// The checks of a stone in their order: bounds, empty point, colour,
// captures, suicide, ko. `novo` receives the position after the move.
bool julga_pedra(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur, int64_t p, int x, int y,
                 Tabuleiro& novo, ListaPontos* capturadas) {
  // Prev and Cur come from the client and may differ in size; only Cur is read.
  if (!g.legivel(cur, x, y) || cur.at(x, y) != kVazio) return false;
  auto q = troca_peca(p);
  if (!q) return false;
  novo = cur;
  novo.set(x, y, static_cast<uint8_t>(p));
  captura_em(g, novo, *q, x, y, capturadas);
  if (!tem_liberdade(g, novo, static_cast<int>(p), x, y)) return false;
  // New holds p's stone at (x, y), so it can only equal a Prev that does too.
  if (!prev.contem(x, y) || prev.at(x, y) != p) return true;
  return novo != prev;
}

}  // namespace

std::optional<Jogada> jogada_valida(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur,
                                    int64_t p, int x, int y, int64_t k) {
  if (k == kDesistir || k == kPassar) return Jogada{cur, {}};
  if (k != kJogar) return std::nullopt;
  Jogada j;
  if (!julga_pedra(g, prev, cur, p, x, y, j.novo, &j.capturadas)) return std::nullopt;
  return j;
}

bool jogada_nao_valida(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur, int64_t p, int x,
                       int y, int64_t k) {
  if (k == kDesistir || k == kPassar) return false;
  if (k != kJogar) return true;
  thread_local Tabuleiro novo;
  return !julga_pedra(g, prev, cur, p, x, y, novo, nullptr);
}

bool pedra_legal(const Geometria& g, const Tabuleiro& prev, const Tabuleiro& cur, int p, int x, int y) {
  return !jogada_nao_valida(g, prev, cur, p, x, y, kJogar);
}

bool suicidio(const Geometria& g, const Tabuleiro& b, int p, int x, int y) {
  Tabuleiro t = coloca(b, x, y, static_cast<uint8_t>(p));
  return sem_liberdades(g, t, p, x, y);
}

bool nao_suicidio(const Geometria& g, const Tabuleiro& b, int p, int x, int y) {
  // The stone already stands on the board `jogada_valida` passes, so the
  // test needs no copy there.
  if (g.legivel(b, x, y) && b.at(x, y) == p) return tem_liberdade(g, b, p, x, y);
  return !suicidio(g, b, p, x, y);
}

}  // namespace korvo
