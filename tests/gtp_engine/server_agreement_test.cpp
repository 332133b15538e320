// genmove against the request server: a model client, written with the
// client's own request formatters and reply parsers, plays the same game
// through korvo_server's dispatcher, and every computer move must agree with
// the GTP session's.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "gtp/vertex.h"
#include "server/ai/generators.h"
#include "server/gtp/session.h"
#include "server/net/dispatcher.h"
#include "server/rules/store.h"
#include "wire/client_protocol.h"
#include "wire/term_reader.h"
#include "wire/term_writer.h"

namespace korvo::gtp_motor {
namespace {

constexpr int kBranco = 1;
constexpr int kPreto = 2;

// A client with every colour its own: it asks the server for computer
// moves and submits every move with the counts it holds, as Korvo does.
class ClienteModelo {
 public:
  ClienteModelo(int nivel, int n) : m_n(n) {
    wire::MessageBuffer buf;
    wire::formatInitGame(nivel, nivel, n, buf);
    EXPECT_EQ(pede(buf.data()), "servidor_inicializa_ok.\n");
    wire::writeEmptyBoardText(n, m_prev);
    wire::writeEmptyBoardText(n, m_cur);
  }

  wire::MoveFields computador(int jogador) {
    wire::MessageBuffer buf;
    wire::formatAskMove(m_prev, m_cur, jogador, buf);
    const wire::Reply r = wire::readReply(wire::RequestKind::AskMove, pede(buf.data()), m_n);
    const auto* escolhida = std::get_if<wire::ChosenMove>(&r);
    EXPECT_NE(escolhida, nullptr);
    if (escolhida == nullptr) return {};
    return wire::MoveFields{escolhida->x, escolhida->y, escolhida->kind, jogador};
  }

  // Submits m; false when the server refuses it.
  bool valida(const wire::MoveFields& m) {
    wire::MessageBuffer buf;
    wire::formatValidateMove(m_prev, m_cur, m, m_presos[m.player == kPreto], buf);
    const wire::Reply r = wire::readReply(wire::RequestKind::ValidateMove, pede(buf.data()), m_n);
    const auto* julgada = std::get_if<wire::JudgedMove>(&r);
    if (julgada == nullptr) return false;
    m_prev = m_cur;
    m_cur = julgada->text;
    // The captured stones are counted for the mover.
    if (m.kind == 1) m_presos[m.player == kPreto] += static_cast<int>(julgada->captures.size());
    return true;
  }

 private:
  std::string pede(const std::string& texto) {
    wire::StringSource fonte(texto);
    wire::TermReader leitor(fonte);
    wire::ReadResult r = leitor.read();
    EXPECT_TRUE(r.ok) << r.message;
    return wire::writeQuoted(servidor_leitura(r.term, m_armazem, m_aleatorio, m_traco)) + ".\n";
  }

  int m_n;
  Armazem m_armazem;
  Aleatorio m_aleatorio;
  std::ostringstream m_traco;
  wire::BoardText m_prev{}, m_cur{};
  int m_presos[2] = {0, 0};  // white's captures, black's captures
};

std::string vertice(const wire::MoveFields& m, int n) {
  if (m.kind == go::kPassMove) return "PASS";
  return gtp::formatVertex(gtp::vertexAt(go::Point{m.x, m.y}, n));
}

// One game: the computer plays both colours except on the turns where a
// "human" passes or plays a legal point of its own choosing.
// Counts the moves played into jogados.
void joga_partida(int nivel, int n, int lances, int& jogados) {
  jogados = 0;
  SCOPED_TRACE("level " + std::to_string(nivel) + " on " + std::to_string(n));
  ClienteModelo cliente(nivel, n);
  Sessao sessao(nivel, Aleatorio());
  ASSERT_EQ(sessao.responde("boardsize " + std::to_string(n)), "=\n\n");
  int jogador = kPreto;
  int passes = 0;
  for (int t = 0; t < lances && passes < 2; ++t, jogador = 3 - jogador) {
    const std::string cor = jogador == kPreto ? "b" : "w";
    wire::MoveFields m;
    if (t % 37 == 36) {
      // A human pass: the computer may answer with the pass rule.
      m = wire::MoveFields{0, 0, 2, jogador};
      ASSERT_EQ(sessao.responde("play " + cor + " pass"), "=\n\n");
    } else if (t % 7 == 3) {
      const Partida& p = sessao.partida();
      ListaPontos legais = jogadas_validas(p.geometria(), p.anterior(), p.atual(), jogador);
      if (legais.empty()) continue;
      const Ponto q = legais[static_cast<size_t>(t) % legais.size()];
      m = wire::MoveFields{q.x, q.y, 1, jogador};
      ASSERT_EQ(sessao.responde("play " + cor + " " + vertice(m, n)), "=\n\n");
    } else {
      m = cliente.computador(jogador);
      ASSERT_EQ(sessao.responde("genmove " + cor), "= " + vertice(m, n) + "\n\n") << "move " << t;
    }
    ASSERT_TRUE(cliente.valida(m)) << "move " << t;
    passes = m.kind == 2 ? passes + 1 : 0;
    ++jogados;
  }
}

TEST(ServerAgreement, GenmoveIsTheServersChoiceAtEveryLevel) {
  constexpr int kLancesPequeno = 200;
  constexpr int kLancesGrande = 120;
  constexpr int kLancesMinimos = 20;
  for (int nivel = 1; nivel <= 6; ++nivel) {
    for (int n : {9, 19, 5}) {
      int jogados = 0;
      joga_partida(nivel, n, n == 19 ? kLancesGrande : kLancesPequeno, jogados);
      // Every game runs well past the opening.
      EXPECT_GT(jogados, kLancesMinimos) << "level " << nivel << " on " << n;
    }
  }
}

}  // namespace
}  // namespace korvo::gtp_motor
