/*
 * Keeps a game as a stack of full states: the start position, then one state for each move played.
 * Playing builds the next state from the last one and pushes it, and undo pops it, so boards,
 * store, capture counts and side to move go back together. The stack holds one state more than
 * there are moves, and other methods read its last entry freely because the start is never popped.
 * Komi and level lie outside the states, so neither undo nor a new game changes them.
 */
#include "server/gtp/game.h"

#include <cassert>
#include <ostream>

#include "go/point.h"
#include "server/ai/computer_player.h"
#include "server/rules/moves.h"
#include "server/rules/number.h"

namespace korvo::gtp_motor {
namespace {

// The model of `servidor_novo_jogo` with both colours at one level.
Armazem armazem_novo(int lado, int nivel) {
  Armazem a;
  a.define_dimensao(Numero::inteiro(lado));
  a.define_niveis(Numero::inteiro(nivel), Numero::inteiro(nivel));
  a.define_capturas(kBranco, Numero::inteiro(0));
  a.define_capturas(kPreto, Numero::inteiro(0));
  a.define_ultima_jogada(kBranco, kJogar);
  a.define_ultima_jogada(kPreto, kJogar);
  return a;
}

}  // namespace

gtp::Vertex vertice_de(Ponto p, int lado) { return gtp::vertexAt(go::Point{p.x, p.y}, lado); }

Ponto ponto_de(const gtp::Vertex& v, int lado) {
  const go::Point p = gtp::pointAt(v, lado);
  return Ponto{p.x, p.y};
}

// The level is set before nova runs, since nova writes it into the new store.
Partida::Partida(int lado, int nivel) : m_nivel(nivel) { nova(lado); }

void Partida::nova(int lado) {
  assert(lado >= kLadoMinimo && lado <= kLadoMaximo);
  m_lado = lado;
  m_estados.clear();
  m_lances.clear();
  m_handicap = 0;
  Estado e;
  e.prev = Tabuleiro(lado);
  e.cur = Tabuleiro(lado);
  e.armazem = armazem_novo(lado, m_nivel);
  m_estados.push_back(std::move(e));
}

bool Partida::coloca_pedras(const ListaPontos& pretas, const ListaPontos& brancas) {
  // Stones go on a copy, so a point that is taken or off the board leaves the game as it was.
  Tabuleiro b = atual();
  for (const auto& [lista, cor] : {std::pair{&pretas, kPreto}, std::pair{&brancas, kBranco}}) {
    for (const Ponto& p : *lista) {
      if (!b.contem(p.x, p.y) || b.at(p.x, p.y) != kVazio) return false;
      b.set(p.x, p.y, static_cast<uint8_t>(cor));
    }
  }
  // The client's two boards both show the start position.
  m_estados.back().prev = b;
  m_estados.back().cur = std::move(b);
  return true;
}

bool Partida::joga(const Lance& lance) {
  if (cheia()) return false;
  const Estado& e = m_estados.back();
  const int64_t tipo = lance.passa ? kPassar : kJogar;
  // The previous board goes in with the current one, so the rules can compare the move with the
  // position before it.
  auto jogada = jogada_valida(geometria(), e.prev, e.cur, lance.cor, lance.ponto.x, lance.ponto.y, tipo);
  if (!jogada) return false;
  // What `servidor_jogada_valida` does with the client's request: the mover
  // sends the stones it has captured so far.
  Estado n;
  n.prev = e.cur;
  n.cur = std::move(jogada->novo);
  n.armazem = e.armazem;
  n.presos[0] = e.presos[0];
  n.presos[1] = e.presos[1];
  n.vez = lance.cor == kPreto ? kBranco : kPreto;
  const size_t i = indice_cor(lance.cor);
  // The store gets the count from before this move together with the stones just taken; presos
  // grows only afterwards. With 3 captured and 2 more taken, the store is handed 3 and the list of
  // 2, and presos becomes 5.
  n.armazem.regista_jogada(lance.cor, tipo, Numero::inteiro(e.presos[i]), jogada->capturadas);
  if (tipo == kJogar) n.presos[i] += static_cast<int64_t>(jogada->capturadas.size());
  // This may move the states in memory and leave e dangling, so everything needed from e is read
  // above.
  m_estados.push_back(std::move(n));
  m_lances.push_back(lance);
  return true;
}

Lance Partida::escolhe(int cor, Aleatorio& aleatorio) const {
  // Levels 7 to 10 search instead (strong_player.h).
  assert(m_nivel <= kNivelMaximo);
  const Estado& e = m_estados.back();
  // The level may have changed since the game began; the store holds it
  // for both colours.
  Armazem armazem = e.armazem;
  armazem.define_niveis(Numero::inteiro(m_nivel), Numero::inteiro(m_nivel));
  // The server's console trace has no place on a GTP engine's output.
  std::ostream sem_traco(nullptr);
  auto escolha = pede_jogada(armazem, geometria(), e.prev, e.cur, cor, aleatorio, sem_traco);
  // The answer starts as a pass and stays one when no choice comes back or its kind is not kJogar.
  Lance lance{cor, true, {}};
  if (escolha && escolha->tipo == kJogar) {
    lance.passa = false;
    lance.ponto = Ponto{escolha->x, escolha->y};
  }
  return lance;
}

bool Partida::desfaz() {
  // No moves left means only the start state remains, and it has to stay.
  if (m_lances.empty()) return false;
  m_lances.pop_back();
  m_estados.pop_back();
  return true;
}

int64_t Partida::presos(int cor) const { return m_estados.back().presos[indice_cor(cor)]; }

bool Partida::vazio() const {
  for (uint8_t c : atual().celulas())
    if (c != kVazio) return false;
  return true;
}

std::optional<Ponto> Partida::ponto(const gtp::Vertex& v) const {
  if (v.pass) return std::nullopt;
  const Ponto p = ponto_de(v, m_lado);
  if (!go::onBoard(go::Point{p.x, p.y}, m_lado)) return std::nullopt;
  return p;
}

gtp::Vertex Partida::vertice(const Lance& lance) const {
  return lance.passa ? gtp::Vertex::passing() : vertice(lance.ponto);
}

gtp::Vertex Partida::vertice(Ponto p) const { return vertice_de(p, m_lado); }

std::string Partida::vertices_onde(const std::function<bool(const Ponto&)>& escolhe) const {
  std::string texto;
  // The server's row 1 is the top row.
  for (int y = 1; y <= m_lado; ++y) {
    for (int x = 1; x <= m_lado; ++x) {
      if (!escolhe(Ponto{x, y})) continue;
      if (!texto.empty()) texto += ' ';
      texto += gtp::formatVertex(vertice(Ponto{x, y}));
    }
  }
  return texto;
}

}  // namespace korvo::gtp_motor
