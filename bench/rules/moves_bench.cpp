// Speed of the move judge on 19 x 19 mid-game positions.
//
// 1. Eight positions of 100 to 200 stones are grown by seeded playouts that
//    mostly answer near the last move, so fights leave groups in atari.
// 2. A ko is stamped into the top-left corner: White to move, and White's
//    retake there would bring back the previous position.
// 3. The benchmarks judge every point of every position for White.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "server/rules/groups.h"
#include "server/rules/moves.h"

namespace korvo {
namespace {

constexpr int kLado = 19;
constexpr int kPontos = kLado * kLado;
constexpr int kLancesMax = 2000;
constexpr int kTentativas = 60;
// Stones grown by the playout; the ko shape adds eight more.
constexpr int kAlvos[] = {100, 113, 126, 139, 152, 165, 178, 192};

struct Posicao {
  Tabuleiro prev;
  Tabuleiro cur;
};

struct Lcg {
  uint32_t estado;
  int ate(int n) {
    estado = estado * 1664525u + 1013904223u;
    return static_cast<int>((estado >> 8) % static_cast<uint32_t>(n));
  }
};

int pedras(const Tabuleiro& b) {
  return static_cast<int>(
      std::count_if(b.celulas().begin(), b.celulas().end(), [](uint8_t c) { return c != 0; }));
}

// The corner kept free for the ko shape.
bool no_canto(int x, int y) { return x <= 5 && y <= 4; }

// A point all of whose neighbours are own stones or the edge: filling it
// would only make the playout kill itself.
bool olho_proprio(const Tabuleiro& b, int cor, int x, int y) {
  for (Ponto d : {Ponto{0, -1}, Ponto{0, 1}, Ponto{-1, 0}, Ponto{1, 0}}) {
    int a = x + d.x, c = y + d.y;
    if (b.contem(a, c) && b.at(a, c) != cor) return false;
  }
  return true;
}

Posicao cresce(uint32_t semente, int alvo) {
  const Geometria g(kLado, kLado);
  Lcg r{semente};
  Tabuleiro prev(kLado), cur(kLado);
  int cor = kPreto;
  Ponto ultimo{10, 10};
  for (int lance = 0; lance < kLancesMax && pedras(cur) < alvo; ++lance) {
    for (int t = 0; t < kTentativas; ++t) {
      bool perto = r.ate(4) != 0;
      int x = perto ? ultimo.x + r.ate(5) - 2 : 1 + r.ate(kLado);
      int y = perto ? ultimo.y + r.ate(5) - 2 : 1 + r.ate(kLado);
      if (!g.posicao_dentro(x, y) || no_canto(x, y) || cur.at(x, y) != kVazio || olho_proprio(cur, cor, x, y))
        continue;
      if (auto j = jogada_valida(g, prev, cur, cor, x, y, kJogar)) {
        prev = cur;
        cur = j->novo;
        ultimo = {x, y};
        break;
      }
    }
    cor = *troca_peca(cor);
  }
  // Black has just taken at (3, 2).
  const char* depois[] = {"+XO+", "X+XO", "+XO+"};
  const char* antes[] = {"+XO+", "XO+O", "+XO+"};
  prev = cur;
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 4; ++x) {
      auto codigo = [](char c) {
        return static_cast<uint8_t>(c == 'X' ? kPreto : c == 'O' ? kBranco : kVazio);
      };
      cur.set(x, y, codigo(depois[y - 1][x - 1]));
      prev.set(x, y, codigo(antes[y - 1][x - 1]));
    }
  return {prev, cur};
}

const std::vector<Posicao>& posicoes() {
  static const std::vector<Posicao> todas = [] {
    std::vector<Posicao> v;
    uint32_t semente = 17;
    for (int alvo : kAlvos) v.push_back(cresce(semente++, alvo));
    return v;
  }();
  return todas;
}

// The fixture must be what it claims, or the figures mean nothing.
bool confere(benchmark::State& state) {
  const Geometria g(kLado, kLado);
  for (const Posicao& p : posicoes()) {
    int n = pedras(p.cur);
    bool atari = false;
    g.para_cada_ponto([&](int x, int y) {
      uint8_t c = p.cur.at(x, y);
      if ((c == kBranco || c == kPreto) && num_liberdades(g, p.cur, c, x, y) == 1 && !no_canto(x, y))
        atari = true;
    });
    bool ko = jogada_nao_valida(g, p.prev, p.cur, kBranco, 2, 2, kJogar);
    if (n < 100 || n > 200 || !atari || !ko) {
      state.SkipWithError("position set is not a mid-game set");
      return false;
    }
  }
  return true;
}

// Mean time of one legality test, cycling over every point of every position.
void BM_JogadaValidaMedia(benchmark::State& state) {
  if (!confere(state)) return;
  const Geometria g(kLado, kLado);
  const auto& ps = posicoes();
  size_t i = 0;
  for (auto _ : state) {
    const Posicao& p = ps[i / kPontos];
    int ponto = static_cast<int>(i % kPontos);
    benchmark::DoNotOptimize(
        jogada_valida(g, p.prev, p.cur, kBranco, 1 + ponto % kLado, 1 + ponto / kLado, kJogar));
    if (++i == ps.size() * kPontos) i = 0;
  }
}
BENCHMARK(BM_JogadaValidaMedia);

// Median over the points of the time of one legality test: each point is
// timed over a small batch of calls.
void BM_JogadaValidaMedianaPorPonto(benchmark::State& state) {
  if (!confere(state)) return;
  constexpr int kLote = 16;
  const Geometria g(kLado, kLado);
  const auto& ps = posicoes();
  std::vector<double> tempos;
  tempos.reserve(ps.size() * kPontos);
  for (auto _ : state) {
    tempos.clear();
    for (const Posicao& p : ps)
      g.para_cada_ponto([&](int x, int y) {
        auto t0 = std::chrono::steady_clock::now();
        for (int k = 0; k < kLote; ++k)
          benchmark::DoNotOptimize(jogada_valida(g, p.prev, p.cur, kBranco, x, y, kJogar));
        std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
        tempos.push_back(d.count() / kLote);
      });
    auto meio = tempos.begin() + static_cast<long>(tempos.size() / 2);
    std::nth_element(tempos.begin(), meio, tempos.end());
    state.SetIterationTime(*meio);
  }
}
BENCHMARK(BM_JogadaValidaMedianaPorPonto)->UseManualTime()->Iterations(20);

// One full scan per iteration: the judge f on all 361 points of a position.
template <class F>
void varrimento(benchmark::State& state, F&& f) {
  if (!confere(state)) return;
  const Geometria g(kLado, kLado);
  const auto& ps = posicoes();
  size_t i = 0;
  for (auto _ : state) {
    const Posicao& p = ps[i];
    int contagem = 0;
    g.para_cada_ponto([&](int x, int y) { contagem += f(g, p, x, y); });
    benchmark::DoNotOptimize(contagem);
    if (++i == ps.size()) i = 0;
  }
}

void BM_VarrimentoCompleto(benchmark::State& state) {
  varrimento(state, [](const Geometria& g, const Posicao& p, int x, int y) {
    return jogada_valida(g, p.prev, p.cur, kBranco, x, y, kJogar).has_value();
  });
}
BENCHMARK(BM_VarrimentoCompleto);

// The same scan with the test that builds no result.
void BM_VarrimentoCompletoNaoValida(benchmark::State& state) {
  varrimento(state, [](const Geometria& g, const Posicao& p, int x, int y) {
    return jogada_nao_valida(g, p.prev, p.cur, kBranco, x, y, kJogar);
  });
}
BENCHMARK(BM_VarrimentoCompletoNaoValida);

}  // namespace
}  // namespace korvo
