/*
 * Grows, walks, updates and recycles the search tree that threads share without locks. Selection
 * follows children from an expanded node, expansion gives a leaf its children, and after a playout
 * the result is added to the nodes on the path and to siblings whose move came up later in the
 * game. A node's `estado` guards its child array: the array may be read only once the state is
 * seen as expanded. Freeing and moving subtrees write plain fields, so no other thread may be
 * using those nodes then.
 */
#include "server/mcts/tree.h"

#include <cmath>

#include "server/mcts/priors.h"

namespace korvo::mcts {
namespace {

// AMAF visits at which they weigh as much as real ones.
constexpr float kEquivalenciaRave = 200;
constexpr float kExploracao = 0.05f;

// Relaxed read-modify-write: a lost AMAF update costs nothing, a locked one
// on the root's children from every thread costs much.
void soma_solta(std::atomic<float>& a, float v) {
  a.store(a.load(std::memory_order_relaxed) + v, std::memory_order_relaxed);
}
void soma_solta(std::atomic<int32_t>& a, int32_t v) {
  a.store(a.load(std::memory_order_relaxed) + v, std::memory_order_relaxed);
}

}  // namespace

bool expande(No& no, const TabuleiroRapido& b, const Estado& e, std::atomic<int64_t>& nos) {
  uint8_t folha = No::kFolha;
  // The exchange lets one thread claim the leaf; the others return at once instead of waiting, and
  // must not assume the children are ready.
  if (!no.estado.compare_exchange_strong(folha, No::kExpandindo, std::memory_order_acquire)) return false;
  std::vector<int> pontos;
  pontos.reserve(static_cast<size_t>(b.num_vazios()) + 1);
  for (int k = 0; k < b.num_vazios(); ++k) {
    int p = b.vazio(k);
    if (b.legal(p, e.vez) && !b.olho(p, e.vez)) pontos.push_back(p);
  }
  // The pass is added last and unconditionally, so an expanded node has at least one child even
  // when no point is playable.
  pontos.push_back(kPasse);
  No* filhos = new No[pontos.size()];
  for (size_t k = 0; k < pontos.size(); ++k) {
    No& f = filhos[k];
    f.ponto = static_cast<uint16_t>(pontos[k]);
    f.cor = static_cast<uint8_t>(e.vez);
    Prior pr = conhecimento(b, e, pontos[k]);
    f.prior_visitas = pr.visitas;
    f.prior_vitorias = pr.vitorias;
  }
  no.filhos = filhos;
  no.n_filhos = static_cast<uint16_t>(pontos.size());
  nos.fetch_add(static_cast<int64_t>(pontos.size()), std::memory_order_relaxed);
  // The release store comes after the array and its count are written; it pairs with the acquire
  // in `expandido()`, so a reader that sees the state also sees both.
  no.estado.store(No::kExpandido, std::memory_order_release);
  return true;
}

No* seleciona(const No& no) {
  float logn = std::log(static_cast<float>(no.visitas.load(std::memory_order_relaxed)) + 1);
  No* melhor = nullptr;
  float valor_melhor = -1e30f;
  for (int k = 0; k < no.n_filhos; ++k) {
    No& f = no.filhos[k];
    float n = static_cast<float>(f.visitas.load(std::memory_order_relaxed)) + f.prior_visitas;
    float q = (f.vitorias.load(std::memory_order_relaxed) + f.prior_vitorias) / n;
    float na = static_cast<float>(f.amaf_visitas.load(std::memory_order_relaxed));
    if (na > 0) {
      float qa = f.amaf_vitorias.load(std::memory_order_relaxed) / na;
      // The AMAF share fades as real visits grow: with na = 100 and n = 10 beta is 100/115, about
      // 0.87; with both at 1000 it is 1000/7000, about 0.14.
      float beta = na / (na + n + n * na / kEquivalenciaRave);
      q = (1 - beta) * q + beta * qa;
    }
    float valor = q + kExploracao * std::sqrt(logn / n);
    if (valor > valor_melhor) {
      valor_melhor = valor;
      melhor = &f;
    }
  }
  return melhor;
}

int64_t libera(No& no) {
  int64_t liberados = 0;
  std::vector<No*> pilha;
  if (no.filhos) pilha.push_back(no.filhos);
  // Runs parallel to `pilha`: each array's length is pushed and popped together with its pointer.
  std::vector<int> tamanhos{no.n_filhos};
  while (!pilha.empty()) {
    No* arr = pilha.back();
    int n = tamanhos.back();
    pilha.pop_back();
    tamanhos.pop_back();
    for (int k = 0; k < n; ++k)
      if (arr[k].filhos) {
        pilha.push_back(arr[k].filhos);
        tamanhos.push_back(arr[k].n_filhos);
      }
    // Grandchild arrays are already on the stack, so their pointers outlive this array.
    delete[] arr;
    liberados += n;
  }
  no.filhos = nullptr;
  no.n_filhos = 0;
  no.estado.store(No::kFolha, std::memory_order_relaxed);
  return liberados;
}

void transfere(No& destino, No& origem) {
  destino.ponto = origem.ponto;
  destino.cor = origem.cor;
  destino.prior_visitas = origem.prior_visitas;
  destino.prior_vitorias = origem.prior_vitorias;
  destino.visitas.store(origem.visitas.load());
  destino.vitorias.store(origem.vitorias.load());
  destino.amaf_visitas.store(origem.amaf_visitas.load());
  destino.amaf_vitorias.store(origem.amaf_vitorias.load());
  destino.soma_saldo.store(origem.soma_saldo.load());
  // A node caught half expanded stays a leaf.
  bool pronto = origem.expandido();
  destino.filhos = pronto ? origem.filhos : nullptr;
  destino.n_filhos = pronto ? origem.n_filhos : 0;
  destino.estado.store(pronto ? No::kExpandido : No::kFolha);
  if (pronto) {
    // Ownership has passed to `destino`; clearing the pointer keeps a later `libera` over the old
    // tree from freeing the same array.
    origem.filhos = nullptr;
    origem.n_filhos = 0;
    origem.estado.store(No::kFolha);
  }
}

void atualiza(const std::vector<No*>& caminho, const std::vector<Registro>& lances, float saldo,
              uint8_t* primeiro) {
  float preto = saldo > 0 ? 1.0f : saldo < 0 ? 0.0f : 0.5f;
  for (No* no : caminho) {
    // Only wins and margin are added; `visitas` is not touched here.
    no->vitorias.fetch_add(no->cor == kPreto ? preto : 1 - preto, std::memory_order_relaxed);
    soma_solta(no->soma_saldo, saldo);
  }
  // Walking the moves backwards, primeiro[p] holds who played p first from
  // here on; each node of the path then credits every child whose move its
  // colour played first later in the game.
  std::fill(primeiro, primeiro + kPontosMaximo, 0);
  for (size_t k = lances.size(); k-- > 0;) {
    // Earlier moves overwrite later ones: if black plays p at k = 0 and white at k = 2, the root
    // sees black as first on p.
    if (lances[k].ponto != kPasse) primeiro[lances[k].ponto] = lances[k].cor;
    // Moves past the path belong to no node here, but still had to be recorded for the nodes
    // above.
    if (k >= caminho.size()) continue;
    const No& no = *caminho[k];
    if (!no.expandido()) continue;
    for (int j = 0; j < no.n_filhos; ++j) {
      No& f = no.filhos[j];
      if (f.ponto == kPasse || primeiro[f.ponto] != f.cor) continue;
      soma_solta(f.amaf_visitas, 1);
      soma_solta(f.amaf_vitorias, f.cor == kPreto ? preto : 1 - preto);
    }
  }
}

}  // namespace korvo::mcts
