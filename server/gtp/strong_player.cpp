#include "server/gtp/strong_player.h"

#include <algorithm>
#include <chrono>

#include "server/gtp/score_estimate.h"
#include "server/rules/groups.h"

namespace korvo::gtp_motor {
namespace {

// Playouts per move of levels 7 to 10 on 9 x 9 and on 19 x 19; sizes
// between share them by their number of points, smaller and larger boards
// take the nearest. Each level has about three times the one below.
constexpr int64_t kPlayouts9[] = {10'000, 30'000, 90'000, 250'000};
constexpr int64_t kPlayouts19[] = {20'000, 60'000, 180'000, 450'000};
// The time cap is far above what the budget takes on many cores: it only
// bounds the slowest machines.
constexpr double kSegundos9 = 20;
constexpr double kSegundos19 = 100;
// The judgement searches as long as level 7 does, on one thread, so that
// its answer for a game depends on nothing but the game and the seed.
constexpr int kNivelJuizo = kNivelForteMinimo;
constexpr int kThreadsJuizo = 1;
constexpr double kMenorLimite = 0.001;

double entre(double a, double b, int lado) {
  const double p = static_cast<double>(lado) * lado;
  const double t = std::clamp((p - 81.0) / (361.0 - 81.0), 0.0, 1.0);
  return a + t * (b - a);
}

mcts::Lance lance_busca(const Lance& l) { return mcts::Lance{l.cor, l.passa, l.ponto}; }

std::vector<mcts::Lance> lances_busca(const Partida& p) {
  std::vector<mcts::Lance> v;
  v.reserve(p.lances().size());
  for (const Lance& l : p.lances()) v.push_back(lance_busca(l));
  return v;
}

int outra(int cor) { return cor == kPreto ? kBranco : kPreto; }

// The stones of colour cor among the dead.
int mortas_de(const Tabuleiro& t, const ListaPontos& mortas, int cor) {
  return static_cast<int>(
      std::count_if(mortas.begin(), mortas.end(), [&](const Ponto& m) { return t.at(m.x, m.y) == cor; }));
}

// The most visited of the candidates at `alvos`, else the first of them.
mcts::Lance jogada_em(const mcts::Analise& a, const ListaPontos& alvos, int cor) {
  for (const mcts::Candidato& c : a.candidatos)
    if (!c.lance.passa && std::find(alvos.begin(), alvos.end(), c.lance.ponto) != alvos.end()) return c.lance;
  return mcts::Lance{cor, false, alvos.front()};
}

// The most visited move that is not a pass, else `senao`.
mcts::Lance melhor_jogada(const mcts::Analise& a, const mcts::Lance& senao) {
  for (const mcts::Candidato& c : a.candidatos)
    if (!c.lance.passa && c.visitas > 0) return c.lance;
  return senao;
}

}  // namespace

mcts::Orcamento orcamento(int nivel, int lado, double escala) {
  const size_t i =
      static_cast<size_t>(std::clamp(nivel, kNivelForteMinimo, kNivelForteMaximo) - kNivelForteMinimo);
  const auto playouts =
      std::max<int64_t>(1, static_cast<int64_t>(escala * entre(static_cast<double>(kPlayouts9[i]),
                                                               static_cast<double>(kPlayouts19[i]), lado)));
  return mcts::Orcamento{playouts, entre(kSegundos9, kSegundos19, lado)};
}

Forte::Forte(const OpcoesForte& o)
    : m_opcoes(o),
      m_desistencia(o.limiar),
      m_busca(mcts::Config{o.threads, o.semente}),
      m_juiz(mcts::Config{kThreadsJuizo, o.semente}) {}

bool Forte::posiciona(const Partida& p, int vez) {
  const auto lances = lances_busca(p);
  if (m_busca.posiciona(p.inicio(), lances, vez, p.komi())) return true;
  m_busca.limpa();
  return m_busca.posiciona(p.inicio(), lances, vez, p.komi());
}

Escolha Forte::escolhe(const Partida& p, int cor, int nivel, std::optional<double> limite, bool limpeza,
                       const Progresso& progresso, double intervalo) {
  const auto inicio = std::chrono::steady_clock::now();
  Escolha e{Lance{cor, true, {}}, false};
  if (!posiciona(p, cor)) return e;
  mcts::Orcamento o = orcamento(nivel, p.lado(), m_opcoes.escala);
  if (limite) {
    const double gastos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    o.segundos = std::max(kMenorLimite, std::min(o.segundos, *limite - gastos));
  }
  const mcts::Analise a = m_busca.pensa(o, nullptr, progresso, intervalo);
  mcts::Lance l = m_busca.escolhe(a, limpeza);
  const mcts::Julgamento j = mcts::julga_pedras(p.atual(), a.posse);
  const bool passou = !p.lances().empty() && p.lances().back().passa && p.lances().back().cor == outra(cor);
  if (limpeza) {
    // Dead stones of the other colour are taken off the board first, by
    // filling their liberties.
    ListaPontos alvos;
    for (const Ponto& m : j.mortas)
      if (p.atual().at(m.x, m.y) == outra(cor))
        for (const Ponto& q : liberdades(p.geometria(), p.atual(), outra(cor), m.x, m.y)) alvos.push_back(q);
    if (!alvos.empty()) l = jogada_em(a, alvos, cor);
  } else if (passou) {
    // A pass now ends the game: pass when it wins by the score table's
    // count, or by the count the search plays for (the dead stones taken
    // as prisoners, as a territory referee counts them), and play on when
    // it loses by both. Once the borders are settled no move gains under
    // either count (capturing a dead stone costs its liberties), while
    // every move in one's own territory loses a point.
    if (auto v = conta_vantagem_branco(p, j.mortas)) {
      const double prisioneiros =
          mortas_de(p.atual(), j.mortas, kBranco) - mortas_de(p.atual(), j.mortas, kPreto);
      const double territorial = *v - prisioneiros;
      const bool ganha = cor == kBranco ? *v > 0 || territorial > 0 : *v < 0 || territorial < 0;
      l = ganha ? mcts::Lance{cor, true, {}} : l.passa ? melhor_jogada(a, l) : l;
    }
  }
  e.lance = Lance{cor, l.passa, l.ponto};
  const bool sem_esperanca =
      m_desistencia.avalia(p.lances().size(), p.lado(), a.playouts >= o.playouts, a.vitoria);
  e.desiste = !limpeza && m_opcoes.desiste && sem_esperanca;
  return e;
}

const mcts::Julgamento& Forte::julga(const Partida& p) {
  Posicao agora{p.inicio(), lances_busca(p), p.komi()};
  if (m_julgada && *m_julgada == agora) return m_julgamento;
  mcts::Analise a;
  if (m_juiz.posiciona(agora.inicio, agora.lances, p.vez(), agora.komi)) {
    a = m_juiz.pensa(orcamento(kNivelJuizo, p.lado(), m_opcoes.escala));
  }
  if (a.posse.size() != p.atual().celulas().size()) a.posse.assign(p.atual().celulas().size(), 0.0);
  m_julgamento = mcts::julga_pedras(p.atual(), a.posse);
  m_julgada = std::move(agora);
  return m_julgamento;
}

}  // namespace korvo::gtp_motor
