// Decision time of the computer player per level on fixed 19 x 19
// mid-game positions. The positions come from a playout with a small fixed
// generator, so every run times the same boards.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "server/ai/computer_player.h"
#include "server/rules/groups.h"
#include "server/rules/moves.h"

namespace korvo {
namespace {

constexpr int kLado = 19;
constexpr int kPedrasMin = 100;
constexpr int kPedrasMax = 200;
constexpr int kTentativas = 4000;

struct Posicao {
  Tabuleiro prev;
  Tabuleiro cur;
  int cor = kPreto;
};

// A plain linear congruential step, enough to scatter the playout.
uint32_t passo(uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return s >> 8;
}

int pedras(const Tabuleiro& t) {
  int n = 0;
  for (uint8_t c : t.celulas()) n += c != kVazio;
  return n;
}

bool tem_atari(const Geometria& g, const Tabuleiro& t) {
  for (int y = 1; y <= kLado; ++y)
    for (int x = 1; x <= kLado; ++x)
      if (t.at(x, y) != kVazio && num_liberdades(g, t, t.at(x, y), x, y) == 1) return true;
  return false;
}

// Plays random legal moves until the board holds `alvo` stones and some
// group stands in atari.
Posicao joga(uint32_t semente, int alvo) {
  Geometria g(kLado, kLado);
  Posicao p{Tabuleiro(kLado), Tabuleiro(kLado), kPreto};
  for (int i = 0; i < kTentativas; ++i) {
    if (pedras(p.cur) >= alvo && tem_atari(g, p.cur)) break;
    int x = static_cast<int>(passo(semente) % kLado) + 1;
    int y = static_cast<int>(passo(semente) % kLado) + 1;
    auto j = jogada_valida(g, p.prev, p.cur, p.cor, x, y, kJogar);
    if (!j) continue;
    p.prev = p.cur;
    p.cur = j->novo;
    p.cor = *troca_peca(p.cor);
  }
  return p;
}

const std::vector<Posicao>& posicoes() {
  static const std::vector<Posicao> todas = [] {
    std::vector<Posicao> v;
    const int alvos[] = {110, 140, 170};
    for (uint32_t s = 0; s < 3; ++s) v.push_back(joga(7919u * (s + 1), alvos[s]));
    return v;
  }();
  return todas;
}

void BM_PedeJogada(benchmark::State& state) {
  const int nivel = static_cast<int>(state.range(0));
  const Posicao& p = posicoes()[static_cast<size_t>(state.range(1))];
  // The other colour to move as well: where the atari is the mover's own,
  // the capturing and weak-group rules fail and the full scans run.
  const bool outra_cor = state.range(2) != 0;
  const Tabuleiro& prev = outra_cor ? p.cur : p.prev;
  const int cor = outra_cor ? *troca_peca(p.cor) : p.cor;
  Geometria g(kLado, kLado);
  Armazem armazem;
  armazem.define_dimensao(Numero::inteiro(kLado));
  armazem.define_niveis(Numero::inteiro(nivel), Numero::inteiro(nivel));
  for (int64_t c : {kBranco, kPreto}) {
    armazem.define_capturas(c, Numero::inteiro(0));
    armazem.define_ultima_jogada(c, kJogar);
  }
  Aleatorio aleatorio;
  std::ostream nulo(nullptr);  // the trace is not what is timed
  int pedras_na_posicao = pedras(p.cur);
  if (pedras_na_posicao < kPedrasMin || pedras_na_posicao > kPedrasMax || !tem_atari(g, p.cur)) {
    state.SkipWithError("position outside the intended mid-game range");
    return;
  }
  for (auto _ : state) {
    auto e = pede_jogada(armazem, g, prev, p.cur, cor, aleatorio, nulo);
    benchmark::DoNotOptimize(e);
  }
  state.counters["pedras"] = pedras_na_posicao;
}

BENCHMARK(BM_PedeJogada)
    ->ArgNames({"nivel", "posicao", "outra_cor"})
    ->ArgsProduct({{1, 2, 3, 4, 5, 6}, {0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The full scans behind the second rules of levels 4 to 6, the slowest path
// a decision can take when no weak group offers a point.
void BM_Geradores(benchmark::State& state) {
  const Posicao& p = posicoes()[static_cast<size_t>(state.range(1))];
  Geometria g(kLado, kLado);
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: benchmark::DoNotOptimize(jogadas_validas_coesas(g, p.prev, p.cur, p.cor)); break;
      case 1: benchmark::DoNotOptimize(jogadas_validas_coesas2(g, p.prev, p.cur, p.cor)); break;
      default: benchmark::DoNotOptimize(grupos_com_liberdades(g, p.cur, *troca_peca(p.cor), 1, 3)); break;
    }
  }
}

BENCHMARK(BM_Geradores)
    ->ArgNames({"coesas_coesas2_fracos", "posicao"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvo
