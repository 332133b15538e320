// Levels 7 to 10 through the session: bad arguments of every new command
// refused and the session going on, the clock obeyed, and the judgement of
// finished games (dead stones, living groups, the count without the dead).

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "server/gtp/session.h"

namespace korvo::gtp_motor {
namespace {

OpcoesForte opcoes(int threads = 2) { return OpcoesForte{threads, 1, true, kLimiarDesistencia}; }

TEST(StrongSession, BadArgumentsAreRefusedAndTheSessionGoesOn) {
  Sessao s(7, Aleatorio(), opcoes());
  const std::pair<const char*, const char*> casos[] = {
      {"korvo-level 11", "? invalid level\n\n"},
      {"time_settings 10 5", "? syntax error\n\n"},
      {"time_settings 10 5 -1", "? syntax error\n\n"},
      {"time_settings 1.5 5 1", "? syntax error\n\n"},
      {"time_left black 10", "? syntax error\n\n"},
      {"time_left red 10 0", "? invalid color\n\n"},
      {"time_left b x 0", "? syntax error\n\n"},
      {"kgs-time_settings", "? syntax error\n\n"},
      {"kgs-time_settings none 5", "? syntax error\n\n"},
      {"kgs-time_settings absolute", "? syntax error\n\n"},
      {"kgs-time_settings canadian 60 10", "? syntax error\n\n"},
      {"kgs-time_settings byoyomi 60 x 3", "? syntax error\n\n"},
      {"kgs-time_settings fischer 60 10", "? syntax error\n\n"},
      {"kgs-genmove_cleanup", "? syntax error\n\n"},
      {"kgs-genmove_cleanup purple", "? invalid color\n\n"},
      {"final_status_list", "? syntax error\n\n"},
      {"final_status_list undead", "? syntax error\n\n"},
      {"final_status_list dead alive", "? syntax error\n\n"},
      {"lz-analyze b x", "? syntax error\n\n"},
      {"kata-analyze 10 ownership maybe", "? syntax error\n\n"},
      {"lz-analyze 10 ownership true", "? syntax error\n\n"},
      {"lz-genmove_analyze", "? syntax error\n\n"},
      {"kata-genmove_analyze 10", "? syntax error\n\n"},
      {"kata-genmove_analyze q 10", "? syntax error\n\n"},
      {"7 time_settings 0 1 0", "=7\n\n"},
      {"kgs-time_settings none", "=\n\n"},
      {"kgs-time_settings absolute 600", "=\n\n"},
      {"kgs-time_settings byoyomi 600 30 5", "=\n\n"},
      {"kgs-time_settings canadian 600 300 25", "=\n\n"},
      {"time_left w 30 5", "=\n\n"},
      {"stop", "=\n\n"},
      {"korvo-level 10", "=\n\n"},
      {"protocol_version", "= 2\n\n"},
  };
  for (const auto& [comando, resposta] : casos) EXPECT_EQ(s.responde(comando), resposta) << comando;
  for (const char* nome : {"kgs-time_settings", "kgs-genmove_cleanup", "lz-analyze", "kata-analyze",
                           "lz-genmove_analyze", "kata-genmove_analyze", "stop"})
    EXPECT_EQ(s.responde(std::string("known_command ") + nome), "= true\n\n") << nome;
}

TEST(StrongSession, TheSearchStopsWithinTheClock) {
  // Level 10 on 19 x 19 thinks far longer than one second unless told.
  Sessao s(10, Aleatorio(), opcoes(1));
  s.responde("boardsize 19");
  s.responde("time_settings 0 1 1");
  for (const char* cor : {"b", "w"}) {
    const auto inicio = std::chrono::steady_clock::now();
    const std::string r = s.responde(std::string("genmove ") + cor);
    const double gastos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    EXPECT_EQ(r.substr(0, 2), "= ");
    EXPECT_LT(gastos, 1.0);
  }
}

// Plays the stones of a drawing ("X" black, "O" white, "." empty; the top
// row is the board's last) as moves, then two passes.
void poe(Sessao& s, const std::vector<std::string>& linhas) {
  const int lado = static_cast<int>(linhas.size());
  ASSERT_EQ(s.responde("boardsize " + std::to_string(lado)), "=\n\n");
  for (int r = 0; r < lado; ++r) {
    for (int c = 0; c < lado; ++c) {
      const char ch = linhas[static_cast<size_t>(r)][static_cast<size_t>(2 * c)];
      if (ch == '.') continue;
      const std::string v = gtp::formatVertex(gtp::vertexAt(go::Point{c + 1, r + 1}, lado));
      ASSERT_EQ(s.responde(std::string("play ") + (ch == 'X' ? "b " : "w ") + v), "=\n\n") << v;
    }
  }
  s.responde("play b pass");
  s.responde("play w pass");
}

TEST(StrongSession, ObviousLifeAndDeath) {
  struct Caso {
    const char* nome;
    std::vector<std::string> tabuleiro;
    const char* mortas;
    const char* resultado;
  };
  const Caso casos[] = {
      // A lone white stone in Black's area is dead; both walls live. Taken
      // off, it leaves Black 36 points against White's 27 and komi.
      {"lone stone",
       {". . . . X O . . .", ". . . . X O . . .", ". . . . X O . . .", ". . . . X O . . .",
        ". O . . X O . . .", ". . . . X O . . .", ". . . . X O . . .", ". . . . X O . . .",
        ". . . . X O . . ."},
       "B5",
       "B+2.5"},
      // A black group with two eyes inside White's area lives.
      {"two eyes",
       {". . . . X O . . .", ". . . . X O . . .", ". . . . X O . . .", ". . . . X O . . .",
        ". . . . X O O O O", ". . . . X O X X X", ". . . . X O X . X", ". . . . X O X X X",
        ". . . . X O X . X"},
       "",
       "B+19.5"},
  };
  for (int nivel : {1, 9}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.nome) + " at level " + std::to_string(nivel));
      Sessao s(nivel, Aleatorio(), opcoes());
      poe(s, c.tabuleiro);
      const std::string mortas = c.mortas;
      EXPECT_EQ(s.responde("final_status_list dead"), (mortas.empty() ? "=" : "= " + mortas) + "\n\n");
      EXPECT_EQ(s.responde("final_status_list seki"), "=\n\n");
      const std::string vivas = s.responde("final_status_list alive");
      EXPECT_EQ(vivas.find("B5"), std::string::npos);
      EXPECT_NE(vivas.find("E9"), std::string::npos);
      EXPECT_NE(vivas.find("F1"), std::string::npos);
      EXPECT_EQ(s.responde("final_score"), std::string("= ") + c.resultado + "\n\n");
    }
  }
}

TEST(StrongSession, CleanupCapturesDeadStonesBeforePassing) {
  Sessao s(7, Aleatorio(), opcoes());
  poe(s, {". . . . X O . . .", ". . . . X O . . .", ". . . . X O . . .", ". . . . X O . . .",
          ". O . . X O . . .", ". . . . X O . . .", ". . . . X O . . .", ". . . . X O . . .",
          ". . . . X O . . ."});
  // Black plays on in its own area until the white stone is gone.
  bool capturada = false;
  for (int i = 0; i < 12 && !capturada; ++i) {
    const std::string r = s.responde("kgs-genmove_cleanup b");
    ASSERT_NE(r, "= pass\n\n") << "passed with the dead stone on the board";
    ASSERT_NE(r, "= resign\n\n");
    s.responde("play w pass");
    capturada = s.partida().atual().at(2, 5) == kVazio;
  }
  EXPECT_TRUE(capturada);
}

}  // namespace
}  // namespace korvo::gtp_motor
