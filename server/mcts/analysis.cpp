/*
 * Turns the counters of a search tree into an Analise: mean ownership of each point, the visited
 * root moves ranked by visits, and the leader's figures as the root's. The tree may still be
 * growing, so the nodes' counters are read with relaxed loads, and a count used as a divisor is
 * read once. A root not yet expanded still gives playouts and ownership.
 */
#include "server/mcts/analysis.h"

#include <algorithm>
#include <cmath>

namespace korvo::mcts {
namespace {

// Moves of a principal variation at most.
constexpr int kVarianteMaxima = 24;
// The normal quantile of the lower confidence bound.
constexpr double kQuantil = 1.96;
// How sharply prior win rates separate into the prior shares.
constexpr double kNitidezPrior = 12;

Lance lance_de(const TabuleiroRapido& b, const No& no) {
  if (no.ponto == kPasse) return Lance{no.cor, true, {}};
  return Lance{no.cor, false, Ponto{b.coluna(no.ponto), b.linha(no.ponto)}};
}

// Null when no child has a visit, which is what ends a variation. On equal visits the earlier
// child stays.
const No* mais_visitado(const No& no) {
  if (!no.expandido()) return nullptr;
  const No* melhor = nullptr;
  for (int k = 0; k < no.n_filhos; ++k) {
    const No& f = no.filhos[k];
    if (f.visitas.load(std::memory_order_relaxed) == 0) continue;
    if (!melhor ||
        f.visitas.load(std::memory_order_relaxed) > melhor->visitas.load(std::memory_order_relaxed))
      melhor = &f;
  }
  return melhor;
}

}  // namespace

Analise analisa(const Leitura& l) {
  Analise a;
  const TabuleiroRapido& b = l.tabuleiro;
  const int lado = b.lado();
  a.playouts = l.playouts.load();
  a.posse.assign(static_cast<size_t>(lado) * lado, 0.0);
  if (a.playouts > 0)
    for (const auto& t : l.posse)
      for (size_t k = 0; k < t.size(); ++k)
        a.posse[k] +=
            static_cast<double>(t[k].load(std::memory_order_relaxed)) / static_cast<double>(a.playouts);
  // A sum read after the playout count may already hold later playouts, which could push the mean
  // past 1.
  for (double& p : a.posse) p = std::clamp(p, -1.0, 1.0);
  if (!l.raiz.expandido()) return a;

  const double sinal = l.vez == kPreto ? 1 : -1;
  double soma_prior = 0;
  std::vector<double> priores(l.raiz.n_filhos);
  for (int k = 0; k < l.raiz.n_filhos; ++k) {
    const No& f = l.raiz.filhos[k];
    // Weights of a softmax: prior win rates of 0.6 and 0.5 weigh about 3.32 and 1, so their shares
    // are about 0.77 and 0.23.
    priores[k] = std::exp(kNitidezPrior * (f.prior_vitorias / f.prior_visitas - 0.5));
    soma_prior += priores[k];
  }
  for (int k = 0; k < l.raiz.n_filhos; ++k) {
    const No& f = l.raiz.filhos[k];
    int32_t n = f.visitas.load(std::memory_order_relaxed);
    if (n <= 0) continue;
    Candidato c;
    c.lance = lance_de(b, f);
    c.visitas = n;
    c.vitoria = std::clamp(static_cast<double>(f.vitorias.load(std::memory_order_relaxed)) / n, 0.0, 1.0);
    c.vantagem = sinal * f.soma_saldo.load(std::memory_order_relaxed) / n;
    c.prior = priores[k] / soma_prior;
    c.lcb = c.vitoria - kQuantil * std::sqrt(c.vitoria * (1 - c.vitoria) / n + 0.25 / (n * n + 1.0));
    // Starts with the candidate's own move, then follows the most visited child at each step.
    for (const No* v = &f; v && static_cast<int>(c.variante.size()) < kVarianteMaxima; v = mais_visitado(*v))
      c.variante.push_back(lance_de(b, *v));
    a.candidatos.push_back(std::move(c));
  }
  std::stable_sort(a.candidatos.begin(), a.candidatos.end(), [](const Candidato& x, const Candidato& y) {
    return x.visitas != y.visitas ? x.visitas > y.visitas : x.vitoria > y.vitoria;
  });
  if (!a.candidatos.empty()) {
    a.vitoria = a.candidatos.front().vitoria;
    a.vantagem = a.candidatos.front().vantagem;
  }
  return a;
}

}  // namespace korvo::mcts
