// loadsgf and printsgf: games opened from files, kept to files and replied
// as text.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "server/gtp/session.h"

namespace korvo::gtp_motor {
namespace {

class SgfCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pasta = std::filesystem::temp_directory_path() / ("korvo_gtp_sgf_" + std::to_string(getpid()));
    std::filesystem::create_directories(m_pasta);
  }
  void TearDown() override { std::filesystem::remove_all(m_pasta); }

  std::string ficheiro(const std::string& nome, const std::string& conteudo) {
    const std::string caminho = (m_pasta / nome).string();
    std::ofstream(caminho, std::ios::binary) << conteudo;
    return caminho;
  }
  std::string caminho(const std::string& nome) const { return (m_pasta / nome).string(); }

  Sessao s{6, Aleatorio()};
  std::filesystem::path m_pasta;
};

// 5 x 5 with a black stone on A5 and a white one on E5 set up: B B4, W C4,
// B C3, W C1, B C5, W passes, B D4 captures C4, then W A1 (the main line)
// or W B1 (a variation).
constexpr const char* kJogo =
    "(;FF[4]GM[1]SZ[5]KM[0.5]AB[aa]AW[ea]\n"
    ";B[bb];W[cb];B[cc]C[a comment];W[ce];B[ca];W[];B[db]\n"
    "(;W[ae])(;W[be]))";

constexpr const char* kQuadroFinal =
    "=\n"
    "   A B C D E\n"
    " 5 X . X . O 5\n"
    " 4 . X . X . 4\n"
    " 3 . . X . . 3\n"
    " 2 . . . . . 2\n"
    " 1 O . O . . 1\n"
    "   A B C D E\n"
    "Black (X) has captured 1 stones\n"
    "White (O) has captured 0 stones\n\n";

TEST_F(SgfCommands, LoadsSetupAndMainLineUpToAMove) {
  const std::string f = ficheiro("game.sgf", kJogo);
  EXPECT_EQ(s.responde("boardsize 9"), "=\n\n");
  EXPECT_EQ(s.responde("3 loadsgf " + f), "=3 black\n\n");
  EXPECT_EQ(s.responde("showboard"), kQuadroFinal);
  // The first variation is the main line: W A1 was the last move.
  EXPECT_EQ(s.responde("undo"), "=\n\n");
  EXPECT_EQ(s.responde("play w b1"), "=\n\n");
  // Before move 7, Black's capture at D4 has not happened yet.
  EXPECT_EQ(s.responde("loadsgf " + f + " 7"), "= black\n\n");
  EXPECT_NE(s.responde("showboard").find("Black (X) has captured 0 stones"), std::string::npos);
  EXPECT_EQ(s.responde("play b d4"), "=\n\n");
  EXPECT_NE(s.responde("showboard").find("Black (X) has captured 1 stones"), std::string::npos);
  // Stopping at a vertex, and before the first move: setup alone, which
  // undo cannot take back.
  EXPECT_EQ(s.responde("loadsgf " + f + " C4"), "= white\n\n");
  EXPECT_EQ(s.responde("play w c4"), "=\n\n");
  EXPECT_EQ(s.responde("loadsgf " + f + " 1"), "= black\n\n");
  EXPECT_EQ(s.responde("undo"), "? cannot undo\n\n");
  EXPECT_EQ(s.responde("play b a5"), "? illegal move\n\n");
  // The komi came with the file.
  EXPECT_NE(s.responde("printsgf").find("KM[0.5]"), std::string::npos);
}

TEST_F(SgfCommands, RefusesWhatCannotBeLoadedAndKeepsTheGame) {
  const struct {
    const char* nome;
    const char* conteudo;
  } maus[] = {
      {"empty.sgf", ""},
      {"text.sgf", "not a game record at all\n"},
      {"cut.sgf", "(;FF[4]SZ[5];B[aa"},
      {"large.sgf", "(;FF[4]SZ[26];B[aa])"},
      {"small.sgf", "(;FF[4]SZ[1])"},
      {"occupied.sgf", "(;FF[4]SZ[5];B[cc];W[cc])"},
      {"suicide.sgf", "(;FF[4]SZ[5]AB[ba][ab];W[aa])"},
      {"othergame.sgf", "(;FF[4]GM[2]SZ[8])"},
  };
  EXPECT_EQ(s.responde("boardsize 7"), "=\n\n");
  EXPECT_EQ(s.responde("play b d4"), "=\n\n");
  for (const auto& m : maus)
    EXPECT_EQ(s.responde("loadsgf " + ficheiro(m.nome, m.conteudo)), "? cannot load file\n\n") << m.nome;
  EXPECT_EQ(s.responde("loadsgf " + caminho("missing.sgf")), "? cannot load file\n\n");
  EXPECT_EQ(s.responde("loadsgf"), "? syntax error\n\n");
  EXPECT_EQ(s.responde("loadsgf " + ficheiro("ok.sgf", kJogo) + " x9"), "? syntax error\n\n");
  EXPECT_EQ(s.responde("loadsgf a b c"), "? syntax error\n\n");
  // The game in progress is still there.
  EXPECT_EQ(s.responde("play w d4"), "? illegal move\n\n");
  EXPECT_EQ(s.responde("undo"), "=\n\n");
}

TEST_F(SgfCommands, PrintsTheGameThatLoadsBack) {
  EXPECT_EQ(s.responde("boardsize 9"), "=\n\n");
  EXPECT_EQ(s.responde("komi 6.5"), "=\n\n");
  EXPECT_EQ(s.responde("fixed_handicap 2"), "= C3 G7\n\n");
  EXPECT_EQ(s.responde("play w e5"), "=\n\n");
  EXPECT_EQ(s.responde("play b pass"), "=\n\n");
  EXPECT_EQ(s.responde("play w d5"), "=\n\n");
  const std::string texto = s.responde("printsgf");
  EXPECT_EQ(texto,
            "= (;FF[4]GM[1]CA[UTF-8]AP[Korvo:1.0]SZ[9]KM[6.5]HA[2]AB[gc][cg]\n"
            ";W[ee]\n;B[]\n;W[de])\n\n");
  const std::string f = caminho("kept.sgf");
  EXPECT_EQ(s.responde("printsgf " + f), "=\n\n");
  const std::string quadro = s.responde("showboard");
  Sessao outra(6, Aleatorio());
  EXPECT_EQ(outra.responde("loadsgf " + f), "= black\n\n");
  EXPECT_EQ(outra.responde("showboard"), quadro);
  EXPECT_EQ(outra.responde("printsgf"), texto);
  EXPECT_EQ(s.responde("printsgf " + caminho("no/such/folder/x.sgf")), "? cannot save file\n\n");
  EXPECT_EQ(s.responde("printsgf a b"), "? syntax error\n\n");
}

// Files as long as the history holds, and longer: the first fills it, the
// second loads only up to a stop within the limit.
TEST_F(SgfCommands, FilesUpToTheHistorysLimit) {
  auto passes = [](size_t n) {
    std::string jogo = "(;FF[4]SZ[9]";
    for (size_t i = 0; i < n; ++i) jogo += i % 2 == 0 ? ";B[]" : ";W[]";
    return jogo + ")";
  };
  const std::string cheio = ficheiro("full.sgf", passes(kLancesMaximo));
  EXPECT_EQ(s.responde("loadsgf " + cheio), "= black\n\n");
  EXPECT_EQ(s.partida().lances().size(), kLancesMaximo);
  EXPECT_EQ(s.responde("play b e5"), "? too many moves\n\n");
  EXPECT_EQ(s.responde("undo"), "=\n\n");
  EXPECT_EQ(s.responde("play w e5"), "=\n\n");
  const std::string longo = ficheiro("long.sgf", passes(kLancesMaximo + 100));
  EXPECT_EQ(s.responde("loadsgf " + longo), "? cannot load file\n\n");
  EXPECT_EQ(s.responde("loadsgf " + longo + " " + std::to_string(kLancesMaximo)), "= white\n\n");
  EXPECT_EQ(s.partida().lances().size(), kLancesMaximo - 1);
}

TEST_F(SgfCommands, FilesBringKomiSideToMoveAndHandicap) {
  const struct {
    const char* nome;
    const char* conteudo;
    const char* vez;       // loadsgf's reply
    const char* komi;      // get_komi's reply
    const char* handicap;  // get_handicap's reply
    const char* raiz;      // printsgf's root after AP and SZ
  } casos[] = {
      // No KM: the default komi, not the one set before.
      {"nokm.sgf", "(;FF[4]SZ[9];B[ee];W[cc])", "= black", "=  6.5", "= 0", "SZ[9]KM[6.5]\n;B[ee]"},
      {"pl.sgf", "(;FF[4]SZ[9]KM[0.5]PL[W])", "= white", "=  0.5", "= 0", "SZ[9]KM[0.5]PL[W])"},
      {"plmoves.sgf", "(;FF[4]SZ[9]PL[W];W[cc];B[ee])", "= white", "=  6.5", "= 0", "SZ[9]KM[6.5]\n;W[cc]"},
      // White moves first after a handicap.
      {"ha.sgf", "(;FF[4]SZ[9]KM[0.5]HA[2]AB[cg][gc])", "= white", "=  0.5", "= 2",
       "SZ[9]KM[0.5]HA[2]AB[gc][cg])"},
      {"hapl.sgf", "(;FF[4]SZ[9]HA[2]AB[cg][gc]PL[B])", "= black", "=  6.5", "= 2",
       "SZ[9]KM[6.5]HA[2]AB[gc][cg]PL[B])"},
      {"hamoves.sgf", "(;FF[4]SZ[9]HA[2]AB[cg][gc];W[ee])", "= black", "=  6.5", "= 2",
       "SZ[9]KM[6.5]HA[2]AB[gc][cg]\n;W[ee])"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(s.responde("komi 12.5"), "=\n\n");
    const std::string f = ficheiro(c.nome, c.conteudo);
    EXPECT_EQ(s.responde("loadsgf " + f), std::string(c.vez) + "\n\n") << c.nome;
    EXPECT_EQ(s.responde("get_komi"), std::string(c.komi) + "\n\n") << c.nome;
    EXPECT_EQ(s.responde("get_handicap"), std::string(c.handicap) + "\n\n") << c.nome;
    const std::string texto = s.responde("printsgf");
    EXPECT_NE(texto.find(std::string("AP[Korvo:1.0]") + c.raiz), std::string::npos) << c.nome << "\n"
                                                                                    << texto;
    // The round trip keeps all three.
    const std::string copia = caminho(std::string("copy_") + c.nome);
    EXPECT_EQ(s.responde("printsgf " + copia), "=\n\n");
    Sessao outra(6, Aleatorio());
    EXPECT_EQ(outra.responde("loadsgf " + copia), std::string(c.vez) + "\n\n") << c.nome;
    EXPECT_EQ(outra.responde("get_komi"), std::string(c.komi) + "\n\n") << c.nome;
    EXPECT_EQ(outra.responde("get_handicap"), std::string(c.handicap) + "\n\n") << c.nome;
    EXPECT_EQ(outra.responde("printsgf"), texto) << c.nome;
  }
  // Stopping before the first move leaves the file's side to move.
  EXPECT_EQ(s.responde("loadsgf " + caminho("plmoves.sgf") + " 1"), "= white\n\n");
  EXPECT_EQ(s.responde("loadsgf " + caminho("plmoves.sgf") + " 2"), "= black\n\n");
  EXPECT_EQ(s.responde("loadsgf " + caminho("plmoves.sgf") + " 0"), "= white\n\n");
  EXPECT_EQ(s.responde("move_history"), "= black E5\nwhite C7\n\n");
  EXPECT_EQ(s.responde("loadsgf " + caminho("hamoves.sgf") + " 1"), "= white\n\n");
}

// Setup after the first move is applied where the file has it; a fault in
// a later node refuses only the loads that must reach it.
TEST_F(SgfCommands, LoadsSetupBetweenMovesAndStopsBeforeAFault) {
  const std::string f = ficheiro("edited.sgf", "(;FF[4]SZ[5];B[cc];AB[aa]AE[cc];W[cc];B[zz])");
  EXPECT_EQ(s.responde("loadsgf " + f), "? cannot load file\n\n");
  EXPECT_EQ(s.responde("loadsgf " + f + " 3"), "? cannot load file\n\n");
  EXPECT_EQ(s.responde("loadsgf " + f + " 2"), "= white\n\n");
  EXPECT_EQ(s.responde("showboard").substr(0, 30), "=\n   A B C D E\n 5 X . . . . 5\n");
  EXPECT_EQ(s.responde("play w c3"), "=\n\n") << "AE emptied the point";
  const std::string cut = ficheiro("cut.sgf", "(;FF[4]SZ[5];B[cc]W[tt];B[dd]");
  EXPECT_EQ(s.responde("loadsgf " + cut), "= white\n\n") << "two moves in a node, the last ')' missing";
  EXPECT_EQ(s.responde("play w d3"), "=\n\n");
}

}  // namespace
}  // namespace korvo::gtp_motor
