#include "server/mcts/search.h"

namespace korvo::mcts {

// Placeholder until the search lands: it knows the side to move and passes.
class Arvore {
 public:
  int vez = kPreto;
  int lado = 0;
};

Busca::Busca(Config) : m_arvore(std::make_unique<Arvore>()) {}
Busca::~Busca() = default;

bool Busca::posiciona(const Tabuleiro& inicio, const std::vector<Lance>&, int vez, double) {
  m_arvore->vez = vez;
  m_arvore->lado = inicio.lado();
  return true;
}

Analise Busca::pensa(const Orcamento&, const std::atomic<bool>*, const std::function<void(const Analise&)>&,
                     double) {
  Analise a;
  a.posse.assign(static_cast<size_t>(m_arvore->lado) * m_arvore->lado, 0.0);
  return a;
}

Lance Busca::escolhe(const Analise& a) const {
  if (a.candidatos.empty()) return Lance{m_arvore->vez, true, {}};
  return a.candidatos.front().lance;
}

void Busca::limpa() {}

Julgamento julga_pedras(const Tabuleiro& t, const std::vector<double>&) {
  Julgamento j;
  for (int y = 1; y <= t.lado(); ++y)
    for (int x = 1; x <= t.lado(); ++x)
      if (t.at(x, y) == kPreto || t.at(x, y) == kBranco) j.vivas.push_back({x, y});
  return j;
}

}  // namespace korvo::mcts
