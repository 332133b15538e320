// Live analysis: the arguments front ends send, and the lines they read
// back, parsed as they parse them (order-free key-value groups, ownership
// of N x N values in -1..1), from a session that goes on reading input.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/gtp/analysis_format.h"
#include "server/gtp/session.h"

namespace korvo::gtp_motor {
namespace {

using Args = std::vector<std::string>;

TEST(AnalysisArguments, WhatFrontEndsSend) {
  struct Caso {
    Args args;
    // kata says which command family sent the arguments, as ownership is accepted there and
    // refused for lz. aceito is false when the request must be refused, and the fields after it
    // then go unchecked.
    bool kata, aceito;
    std::optional<int> cor;
    // In seconds, while the argument is in hundredths: "50" gives 0.5. "0" is raised to 0.01, so
    // the interval can't be zero.
    double intervalo;
    // 0 when maxmoves is not sent, which sets no limit.
    int maximo;
    bool posse;
  };
  // The colour has to come before the interval, so "10 b" is refused. A key without its value, an
  // unknown key and a negative interval are refused as well, while minmoves is accepted and leaves
  // no trace in the fields compared here.
  const Caso casos[] = {
      {{}, false, true, std::nullopt, kIntervaloAnalise, 0, false},
      {{"10"}, false, true, std::nullopt, 0.1, 0, false},
      {{"B", "50"}, false, true, kPreto, 0.5, 0, false},
      {{"white", "interval", "25", "maxmoves", "5", "minmoves", "2"}, false, true, kBranco, 0.25, 5, false},
      {{"w", "10", "ownership", "true"}, true, true, kBranco, 0.1, 0, true},
      {{"ownership", "false"}, true, true, std::nullopt, kIntervaloAnalise, 0, false},
      {{"0"}, false, true, std::nullopt, 0.01, 0, false},
      {{"ownership", "true"}, false, false, {}, 0, 0, false},  // lz has no ownership
      {{"b", "x"}, false, false, {}, 0, 0, false},
      {{"b", "10", "interval"}, false, false, {}, 0, 0, false},
      {{"b", "10", "frobnicate", "1"}, true, false, {}, 0, 0, false},
      {{"b", "-5"}, false, false, {}, 0, 0, false},
      {{"10", "b"}, false, false, {}, 0, 0, false},
      {{"ownership", "yes"}, true, false, {}, 0, 0, false},
  };
  for (const Caso& c : casos) {
    std::string erro;
    const auto p = le_pedido(c.args, c.kata, erro);
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // Asserted so that the checks below never look into a request that isn't there.
    ASSERT_EQ(p.has_value(), c.aceito);
    if (!p) {
      EXPECT_EQ(erro, "syntax error");
      continue;
    }
    EXPECT_EQ(p->cor, c.cor);
    EXPECT_DOUBLE_EQ(p->intervalo, c.intervalo);
    EXPECT_EQ(p->maximo, c.maximo);
    EXPECT_EQ(p->posse, c.posse);
  }
}

// One analysis line as a front end reads it: "info" groups of keys and
// values in any order, pv taking the rest of its group, and the ownership.
struct Grupo {
  std::map<std::string, std::string> valores;
  std::vector<std::string> pv;
};
struct Linha {
  std::vector<Grupo> grupos;
  std::vector<double> posse;
  // Tells an ownership word with no values after it from a line without ownership.
  bool tem_posse = false;
};

// Splits the line into words and walks them once. "info" opens a group, "pv" and "ownership" take
// the words that follow, and anything else is a key with its value, stored in the newest group.
Linha le_linha(const std::string& texto) {
  std::istringstream in(texto);
  std::vector<std::string> t;
  for (std::string w; in >> w;) t.push_back(w);
  Linha l;
  for (size_t i = 0; i < t.size();) {
    if (t[i] == "ownership") {
      l.tem_posse = true;
      // Takes the rest of the line, so ownership must come last; a word that isn't a number makes
      // stod throw and the test fail.
      for (++i; i < t.size(); ++i) l.posse.push_back(std::stod(t[i]));
    } else if (t[i] == "info") {
      l.grupos.emplace_back();
      ++i;
    } else if (t[i] == "pv") {
      // A variation has no length of its own, so it ends at the next "info" or "ownership" or at
      // the end of the line.
      for (++i; i < t.size() && t[i] != "info" && t[i] != "ownership"; ++i)
        l.grupos.back().pv.push_back(t[i]);
    } else {
      EXPECT_FALSE(l.grupos.empty()) << texto;
      // A key before any group, or one without a value, ends the reading with what was gathered so
      // far. A gtest ASSERT can't be used here because the function returns a value.
      if (l.grupos.empty() || i + 1 >= t.size()) return l;
      l.grupos.back().valores[t[i]] = t[i + 1];
      i += 2;
    }
  }
  return l;
}

// Three candidates, each for one rule of the writer. The first is an ordinary move, (3, 7) being
// C3 on 9. The second is a pass whose winrate 1.2 and bound -0.2 lie outside 0 to 1 and whose
// variation is empty. The third has no visits.
mcts::Analise analise_exemplo() {
  mcts::Analise a;
  mcts::Candidato c1{{kPreto, false, {3, 7}},
                     120,
                     0.61,
                     2.5,
                     0.3,
                     0.55,
                     {{kPreto, false, {3, 7}}, {kBranco, false, {7, 3}}}};
  mcts::Candidato c2{{kPreto, true, {}}, 4, 1.2, -1, 0.01, -0.2, {}};
  mcts::Candidato c3{{kPreto, false, {5, 5}}, 0, 0.5, 0, 0.2, 0, {}};
  a.candidatos = {c1, c2, c3};
  // One value for each point of 9 x 9, from Black's side, with the corners set apart so that a
  // wrong order or sign shows.
  a.posse.assign(81, 0.25);
  a.posse[0] = 1.0;    // A9, Black's
  a.posse[80] = -1.0;  // J1, White's
  return a;
}

// In the lz form rates are scaled by 10000 and held to 0..10000, so 0.61 is 6100, 1.2 becomes
// 10000 and -0.2 becomes 0. The pass gets its own move as variation, and the candidate without
// visits is left out.
TEST(AnalysisLine, LzAndKataForms) {
  const mcts::Analise a = analise_exemplo();
  PedidoAnalise lz;
  const std::string s = linha_analise(a, lz, 9, kPreto);
  EXPECT_EQ(s,
            "info move C3 visits 120 winrate 6100 prior 3000 lcb 5500 order 0 pv C3 G7 "
            "info move pass visits 4 winrate 10000 prior 100 lcb 0 order 1 pv pass");
  // Nothing visited yet: no groups, so the writers leave the line out (an
  // empty line would end the reply).
  EXPECT_EQ(linha_analise(mcts::Analise{}, lz, 9, kPreto), "");
  PedidoAnalise kata;
  kata.kata = true;
  kata.posse = true;
  // Leaves just the first of the two visited candidates.
  kata.maximo = 1;
  // White to move: the ownership turns to White's side.
  const Linha l = le_linha(linha_analise(a, kata, 9, kBranco));
  ASSERT_EQ(l.grupos.size(), 1u);
  const auto& v = l.grupos[0].valores;
  for (const char* chave : {"move", "visits", "winrate", "scoreLead", "scoreMean", "prior", "lcb", "order"})
    EXPECT_EQ(v.count(chave), 1u) << chave;
  EXPECT_EQ(v.at("move"), "C3");
  // The winrate and the lead are written as stored although White is to move; unlike the ownership
  // they are not turned.
  EXPECT_DOUBLE_EQ(std::stod(v.at("winrate")), 0.61);
  EXPECT_DOUBLE_EQ(std::stod(v.at("scoreLead")), 2.5);
  EXPECT_EQ(l.grupos[0].pv, (std::vector<std::string>{"C3", "G7"}));
  ASSERT_TRUE(l.tem_posse);
  ASSERT_EQ(l.posse.size(), 81u);
  EXPECT_EQ(l.posse[0], -1.0);
  EXPECT_EQ(l.posse[80], 1.0);
  // The centre: the stored 0.25 for Black becomes -0.25 for White.
  EXPECT_EQ(l.posse[40], -0.25);
}

// The engine's output as the program writes it, from either thread.
class Saida {
 public:
  Saida() = default;
  // The returned function keeps a pointer to this object, which must stay alive and in place for
  // as long as the function can be called.
  gtp_motor::Saida escritor() {
    return [this](std::string_view s) {
      std::lock_guard<std::mutex> trava(m_trava);
      m_texto += s;
    };
  }
  std::string texto() {
    // Returns a copy made under the lock, so the caller can search it while the analysis thread
    // goes on writing.
    std::lock_guard<std::mutex> trava(m_trava);
    return m_texto;
  }
  // Waits (at most 20 s) for n complete lines.
  bool espera_linhas(size_t n) {
    for (int i = 0; i < 2000; ++i) {
      // A fresh copy each round, so the lock is free during the sleep and the writer isn't held
      // up.
      const std::string t = texto();
      if (static_cast<size_t>(std::count(t.begin(), t.end(), '\n')) >= n) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

 private:
  std::mutex m_trava;
  std::string m_texto;
};

// getline gives no extra piece after a final LF, so a reply ending in "\n\n" has exactly one empty
// string at its end, which the tests look for.
std::vector<std::string> linhas(const std::string& t) {
  std::vector<std::string> v;
  std::istringstream in(t);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// Checks one streamed line without knowing the moves: the search decides those, so just the form
// and the ranges can be fixed. kata here also means that ownership was asked for, lado * lado
// values of it.
void confere_linha(const std::string& texto, bool kata, int lado) {
  const Linha l = le_linha(texto);
  EXPECT_FALSE(l.grupos.empty()) << texto;
  for (size_t i = 0; i < l.grupos.size(); ++i) {
    const auto& v = l.grupos[i].valores;
    ASSERT_EQ(v.count("move"), 1u) << texto;
    EXPECT_GT(std::stoll(v.at("visits")), 0);
    // Groups are numbered from 0 in the order they are written.
    EXPECT_EQ(v.at("order"), std::to_string(i));
    EXPECT_FALSE(l.grupos[i].pv.empty());
    // A variation starts with the move it belongs to.
    EXPECT_EQ(l.grupos[i].pv.front(), v.at("move"));
    const double w = std::stod(v.at("winrate"));
    EXPECT_GE(w, 0);
    EXPECT_LE(w, kata ? 1 : 10000);
  }
  EXPECT_EQ(l.tem_posse, kata);
  if (kata) {
    EXPECT_EQ(l.posse.size(), static_cast<size_t>(lado * lado));
    for (double x : l.posse) {
      EXPECT_GE(x, -1);
      EXPECT_LE(x, 1);
    }
  }
}

// An analysis goes on in the background after its command returns, and the next input line stops
// it. The reply is therefore split: what the analysis writes goes to the output function, while
// responde returns the answer to the line that stopped it.
TEST(LiveAnalysis, RunsUntilTheNextLineAndThenAnswersIt) {
  for (bool kata : {false, true}) {
    SCOPED_TRACE(kata ? "kata" : "lz");
    // A level from the search range, 7 to 10.
    Sessao s(8, Aleatorio(), OpcoesForte{2, 1, true, kLimiarDesistencia});
    Saida saida;
    s.define_saida(saida.escritor());
    EXPECT_EQ(s.responde("boardsize 9"), "=\n\n");
    EXPECT_EQ(s.responde("play b e5"), "=\n\n");
    // Returns nothing, as even the "=4" header goes through the output function. The 2 asks for a
    // line every 0.02 seconds.
    EXPECT_EQ(s.responde(kata ? "4 kata-analyze 2 ownership true" : "4 lz-analyze w 2"), "");
    // The header and at least three analysis lines, so the stream is known to repeat before it is
    // stopped.
    ASSERT_TRUE(saida.espera_linhas(4));
    // The next command ends the reply with its empty line, then is answered.
    EXPECT_EQ(s.responde("5 name"), "=5 Korvo\n\n");
    const auto v = linhas(saida.texto());
    ASSERT_GE(v.size(), 4u);
    EXPECT_EQ(v.front(), "=4");
    EXPECT_EQ(v.back(), "");
    // Leaves out the header at the front and the empty line at the end.
    for (size_t i = 1; i + 1 < v.size(); ++i) confere_linha(v[i], kata, 9);
    // Nothing is written once it has stopped, and the game is as it was.
    const std::string fim = saida.texto();
    // More than twice the 0.02 second interval, so a thread still running would have had time to
    // write again.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(saida.texto(), fim);
    // Just the stone at E5: the moves tried in the search don't reach the game.
    EXPECT_EQ(s.partida().lances().size(), 1u);
  }
}

// Three ways to end an analysis: an empty line, which gets no answer of its own, the stop command,
// which is answered under its own id, and the end of the session.
TEST(LiveAnalysis, AnEmptyLineOrStopEndsIt) {
  Sessao s(7, Aleatorio(), OpcoesForte{1, 1, true, kLimiarDesistencia});
  Saida saida;
  s.define_saida(saida.escritor());
  s.responde("boardsize 7");
  EXPECT_EQ(s.responde("lz-analyze 1"), "");
  EXPECT_EQ(s.responde(""), "");
  EXPECT_EQ(saida.texto().substr(0, 2), "=\n");
  // The first LF ends the last line written and the second is the empty line that closes a GTP
  // reply.
  EXPECT_EQ(saida.texto().substr(saida.texto().size() - 2), "\n\n");
  EXPECT_EQ(s.responde("kata-analyze 1"), "");
  EXPECT_EQ(s.responde("2 stop"), "=2\n\n");
  // A session that ends with an analysis running closes its reply.
  EXPECT_EQ(s.responde("lz-analyze 1"), "");
  // Taken while the analysis is running; termina must still add to the output, at least the
  // closing empty line.
  const size_t antes = saida.texto().size();
  s.termina();
  EXPECT_EQ(saida.texto().back(), '\n');
  EXPECT_GT(saida.texto().size(), antes);
}

// Here responde returns when the move has been played. The lines streamed meanwhile are in the
// output and the end of the reply is in the returned string, so the two are joined before
// checking.
TEST(LiveAnalysis, GenmoveAnalyzeStreamsThenPlays) {
  for (bool kata : {false, true}) {
    Sessao s(7, Aleatorio(), OpcoesForte{2, 1, true, kLimiarDesistencia});
    Saida saida;
    s.define_saida(saida.escritor());
    s.responde("boardsize 9");
    const std::string fim = s.responde(kata ? "3 kata-genmove_analyze b 1" : "3 lz-genmove_analyze b 1");
    const auto v = linhas(saida.texto() + fim);
    // Header, play line and closing empty line; a search that ends before its first interval may
    // stream nothing.
    ASSERT_GE(v.size(), 3u);
    EXPECT_EQ(v.front(), "=3");
    EXPECT_EQ(v[v.size() - 2].substr(0, 5), "play ");
    EXPECT_EQ(v.back(), "");
    // Skips the header at the front and the play line and empty line at the end. False in both
    // forms, since no ownership was requested; a kata winrate of 0 to 1 also passes the wider lz
    // range.
    for (size_t i = 1; i + 2 < v.size(); ++i) confere_linha(v[i], false, 9);
    ASSERT_EQ(s.partida().lances().size(), 1u);
    // The move announced must be the one recorded in the game.
    EXPECT_EQ("play " + gtp::formatVertex(s.partida().vertice(s.partida().lances()[0])), v[v.size() - 2]);
  }
  // Levels 1 to 6 play their own move, with no line before it.
  Sessao fraca(1, Aleatorio());
  fraca.responde("boardsize 9");
  // The vertex is fixed, so this depends on what level 1 chooses with a default Aleatorio; a
  // change to either can move it.
  EXPECT_EQ(fraca.responde("lz-genmove_analyze b 10"), "play J1\n\n");
}

}  // namespace
}  // namespace korvo::gtp_motor
