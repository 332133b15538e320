#include "server/mcts/search.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "server/mcts/analysis.h"
#include "server/mcts/judgement.h"
#include "server/mcts/tree.h"

namespace korvo::mcts {
namespace {

// Nodes the tree may hold (about 48 bytes each); past it leaves stay leaves.
constexpr int64_t kNosMaximo = 6'000'000;
// Every this many nodes the visits a leaf needs before it grows rise by the first bar.
constexpr int64_t kNosPorDegrau = 1'000'000;
// How often the calling thread looks at the clock and the stop flag.
constexpr auto kVigia = std::chrono::milliseconds(2);

// A pass is weighed against the best move only once it has this many visits.
constexpr int64_t kVisitasParaPassar = 20;

// The expected cost of the extra turn the first mover may have at the end.
constexpr double kTurnoAMais = 0.5;

using Relogio = std::chrono::steady_clock;

}  // namespace

// The game, the tree over its current position and the search threads.
class Arvore {
 public:
  explicit Arvore(Config c) : m_config(c) { m_raiz = std::make_unique<No>(); }
  ~Arvore() { libera(*m_raiz); }

  Config m_config;
  Tabuleiro m_inicio;
  std::vector<Lance> m_lances;
  double m_komi = 7.5;
  // What the territory count takes from black's area besides the passes:
  // the setup stones black has more, and half a point for the extra turn
  // the side that moved first may have at the end (playouts fill every
  // dame, so who would fill the last one is not known: half a point is its
  // expected cost). At komi 6.5 on 9 x 9 this is what makes an area lead of
  // 7 a coin flip rather than a win.
  double m_fora_da_contagem = 0;
  TabuleiroRapido m_tabuleiro;
  Estado m_estado;
  bool m_posicionado = false;
  std::unique_ptr<No> m_raiz;
  std::atomic<int64_t> m_nos{0};
  uint64_t m_pensamentos = 0;

  // Visits a node must have before it gets children: more on big boards,
  // where every expansion costs a child per point.
  // The bar rises with the tree, so that a long search keeps growing it
  // where the visits are rather than stopping at the node limit.
  int32_t limiar() const {
    int64_t base = std::max(2, m_tabuleiro.lado() * m_tabuleiro.lado() / 40);
    return static_cast<int32_t>(base * (1 + m_nos.load(std::memory_order_relaxed) / kNosPorDegrau));
  }

  void nova_raiz() {
    libera(*m_raiz);
    m_raiz = std::make_unique<No>();
    m_raiz->cor = static_cast<uint8_t>(adversario(m_estado.vez));
    m_nos = 0;
  }

  // Walks the root down the moves `novos`; false when one is not in the tree.
  bool desce(const std::vector<Lance>& novos, const TabuleiroRapido& b) {
    for (const Lance& l : novos) {
      if (!m_raiz->expandido()) return false;
      int p = l.passa ? kPasse : b.indice(l.ponto.x, l.ponto.y);
      No* filho = nullptr;
      for (int k = 0; k < m_raiz->n_filhos; ++k)
        if (m_raiz->filhos[k].ponto == p && m_raiz->filhos[k].cor == l.cor) filho = &m_raiz->filhos[k];
      if (!filho) return false;
      auto nova = std::make_unique<No>();
      transfere(*nova, *filho);
      m_nos -= libera(*m_raiz);
      m_raiz = std::move(nova);
    }
    return true;
  }

  void trabalha(int id, int64_t orcamento, std::atomic<int64_t>& iniciados, std::atomic<int64_t>& feitos,
                const std::atomic<bool>& fim, std::vector<std::atomic<int32_t>>& posse) {
    Aleatorio rng(m_config.semente * 0x2545F4914F6CDD1Dull + m_pensamentos * 0x9E3779B97F4A7C15ull +
                  static_cast<uint64_t>(id) * 0xD1B54A32D192ED03ull);
    std::vector<No*> caminho;
    std::vector<Registro> lances;
    std::vector<uint8_t> primeiro(kPontosMaximo);
    int8_t dono[kPontosMaximo];
    while (!fim.load(std::memory_order_relaxed) && iniciados.fetch_add(1) < orcamento) {
      TabuleiroRapido b = m_tabuleiro;
      Estado e = m_estado;
      caminho.assign(1, m_raiz.get());
      lances.clear();
      m_raiz->visitas.fetch_add(1, std::memory_order_relaxed);
      No* no = m_raiz.get();
      while (e.passes < 2) {
        if (!no->expandido()) {
          if (no->visitas.load(std::memory_order_relaxed) < limiar() || m_nos.load() > kNosMaximo ||
              !expande(*no, b, e, m_nos))
            break;
        }
        No* f = seleciona(*no);
        f->visitas.fetch_add(1, std::memory_order_relaxed);
        if (f->ponto == kPasse) {
          b.passa();
          ++e.passes;
          e.passes_a_mais += e.vez == kPreto ? 1 : -1;
        } else {
          b.joga(f->ponto, e.vez);
          e.passes = 0;
        }
        e.ultimo = f->ponto;
        e.vez = adversario(e.vez);
        caminho.push_back(f);
        lances.push_back({f->ponto, f->cor});
        no = f;
      }
      // Two passes in the tree end the game there; a playout from that
      // position then takes the dead stones off before the count, as the
      // judgement of a finished game does.
      e.passes = 0;
      const int passes_a_mais = e.passes_a_mais;
      int area = joga_ate_o_fim(b, e, rng, &lances, dono);
      float saldo = static_cast<float>(area + passes_a_mais - m_fora_da_contagem - m_komi);
      atualiza(caminho, lances, saldo, primeiro.data());
      for (int y = 1; y <= b.lado(); ++y)
        for (int x = 1; x <= b.lado(); ++x) {
          auto& c = posse[static_cast<size_t>((y - 1) * b.lado() + x - 1)];
          c.store(c.load(std::memory_order_relaxed) + dono[b.indice(x, y)], std::memory_order_relaxed);
        }
      feitos.fetch_add(1, std::memory_order_relaxed);
    }
  }
};

Busca::Busca(Config c) : m_arvore(std::make_unique<Arvore>(c)) {}
Busca::~Busca() = default;

bool Busca::posiciona(const Tabuleiro& inicio, const std::vector<Lance>& lances, int vez, double komi) {
  if (inicio.lado() < 1 || inicio.lado() > kLadoMaximo || (vez != kPreto && vez != kBranco)) return false;
  TabuleiroRapido b;
  if (!b.carrega(inicio)) return false;
  const TabuleiroRapido partida = b;
  Estado e;
  // The first turn's colour: the first move's, else the side to move.
  const int primeiro = lances.empty() ? vez : lances.front().cor;
  int pedras = 0;
  for (int y = 1; y <= inicio.lado(); ++y)
    for (int x = 1; x <= inicio.lado(); ++x)
      pedras += inicio.at(x, y) == kPreto ? 1 : inicio.at(x, y) == kBranco ? -1 : 0;
  for (const Lance& l : lances) {
    if (l.cor != kPreto && l.cor != kBranco) return false;
    if (l.passa) {
      b.passa();
      ++e.passes;
      e.passes_a_mais += l.cor == kPreto ? 1 : -1;
      e.ultimo = kPasse;
      continue;
    }
    if (!inicio.contem(l.ponto.x, l.ponto.y)) return false;
    int p = b.indice(l.ponto.x, l.ponto.y);
    if (!b.legal(p, l.cor)) return false;
    b.joga(p, l.cor);
    e.passes = 0;
    e.ultimo = p;
  }
  e.vez = vez;
  // A finished game is searched on, for the ownership of its points.
  if (e.passes >= 2) e.passes = 0;

  Arvore& a = *m_arvore;
  bool continua = a.m_posicionado && a.m_inicio == inicio && a.m_komi == komi &&
                  lances.size() >= a.m_lances.size() &&
                  std::equal(a.m_lances.begin(), a.m_lances.end(), lances.begin());
  a.m_estado = e;
  if (!continua || !a.desce({lances.begin() + static_cast<long>(a.m_lances.size()), lances.end()}, partida) ||
      a.m_raiz->cor != adversario(vez))
    a.nova_raiz();
  a.m_inicio = inicio;
  a.m_lances = lances;
  a.m_komi = komi;
  a.m_fora_da_contagem = pedras + (primeiro == kPreto ? kTurnoAMais : -kTurnoAMais);
  a.m_tabuleiro = b;
  a.m_posicionado = true;
  return true;
}

Analise Busca::pensa(const Orcamento& o, const std::atomic<bool>* parar,
                     const std::function<void(const Analise&)>& progresso, double intervalo) {
  Arvore& a = *m_arvore;
  if (!a.m_posicionado) return {};
  const int lado = a.m_tabuleiro.lado();
  int threads =
      a.m_config.threads > 0 ? a.m_config.threads : static_cast<int>(std::thread::hardware_concurrency());
  threads = std::max(1, threads);
  std::atomic<int64_t> iniciados{0}, feitos{0};
  std::atomic<bool> fim{false};
  std::vector<std::vector<std::atomic<int32_t>>> posse(static_cast<size_t>(threads));
  for (auto& p : posse) p = std::vector<std::atomic<int32_t>>(static_cast<size_t>(lado) * lado);
  Leitura leitura{a.m_tabuleiro, a.m_estado.vez, a.m_komi, *a.m_raiz, posse, feitos};

  // The root always has its children, so that even a tiny budget names moves.
  if (!a.m_raiz->expandido()) expande(*a.m_raiz, a.m_tabuleiro, a.m_estado, a.m_nos);
  const auto inicio = Relogio::now();
  std::vector<std::thread> trabalhadores;
  for (int t = 0; t < threads; ++t)
    trabalhadores.emplace_back([&, t] { a.trabalha(t, o.playouts, iniciados, feitos, fim, posse[t]); });
  auto proximo_relato =
      inicio + std::chrono::duration_cast<Relogio::duration>(std::chrono::duration<double>(intervalo));
  while (feitos.load() < o.playouts) {
    std::this_thread::sleep_for(kVigia);
    auto agora = Relogio::now();
    double passados = std::chrono::duration<double>(agora - inicio).count();
    if ((o.segundos > 0 && passados >= o.segundos) || (parar && parar->load())) break;
    // Every thread may have run out of work while others finish theirs.
    if (iniciados.load() >= o.playouts + threads) break;
    if (progresso && intervalo > 0 && agora >= proximo_relato) {
      progresso(analisa(leitura));
      proximo_relato =
          agora + std::chrono::duration_cast<Relogio::duration>(std::chrono::duration<double>(intervalo));
    }
  }
  fim = true;
  for (auto& t : trabalhadores) t.join();
  ++a.m_pensamentos;
  return analisa(leitura);
}

Lance Busca::escolhe(const Analise& an, bool limpeza) const {
  const Arvore& a = *m_arvore;
  Lance passe{a.m_estado.vez, true, {}};
  if (an.candidatos.empty()) return passe;
  if (limpeza && ha_mortas(a.m_tabuleiro, an.posse, adversario(a.m_estado.vez))) {
    for (const Candidato& c : an.candidatos)
      if (!c.lance.passa) return c.lance;
  }
  const Candidato& melhor = an.candidatos.front();
  if (melhor.lance.passa) {
    if (melhor.vitoria > 0.5) return passe;
    // A losing pass gives up: play on with the next move that does better.
    for (const Candidato& c : an.candidatos)
      if (!c.lance.passa && c.visitas >= kVisitasParaPassar && c.vitoria > melhor.vitoria) return c.lance;
    return passe;
  }
  const Candidato* passar = nullptr;
  for (const Candidato& c : an.candidatos)
    if (c.lance.passa) passar = &c;
  // Passing must not lose.
  if (!passar || passar->visitas < kVisitasParaPassar || passar->vitoria <= 0.5) return melhor.lance;
  // After the opponent's pass, a pass that still wins ends the game.
  if (a.m_estado.passes == 1) return passe;
  return melhor.lance;
}

void Busca::limpa() { m_arvore->nova_raiz(); }

}  // namespace korvo::mcts
