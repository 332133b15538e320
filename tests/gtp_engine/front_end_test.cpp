// A front end that draws its board from the engine (as kigo does) playing
// korvo_gtp: what it sends at the start, after each move, when it loads a
// file and at the end, with the replies it reads; then a whole 9 x 9 game
// driven the same way to its two passes and its count.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "server/gtp/session.h"
#include "tests/gtp_engine/engine_process.h"

namespace korvo::gtp_motor {
namespace {

struct Troca {
  std::string comando;
  std::string resposta;  // the whole reply
};

const char* const kFicheiro = "(;FF[4]GM[1]SZ[9]KM[5.5]PB[b]PW[w];B[ee];W[cc];B[gc];W[];B[cg])";

// The session, phase by phase; @F stands for the file's path.
std::vector<Troca> sessao_frontal() {
  return {
      // Start: who the engine is, the board, komi, strength, handicap, and
      // the board drawn from the engine's lists.
      {"name", "= Korvo\n\n"},
      {"version", "= 1.0\n\n"},
      {"protocol_version", "= 2\n\n"},
      {"boardsize 9", "=\n\n"},
      {"clear_board", "=\n\n"},
      {"komi 6.5", "=\n\n"},
      {"level 1", "=\n\n"},
      {"fixed_handicap 2", "= C3 G7\n\n"},
      {"list_stones black", "= G7 C3\n\n"},
      {"list_stones white", "=\n\n"},
      {"captures black", "= 0\n\n"},
      {"captures white", "= 0\n\n"},
      {"get_handicap", "= 2\n\n"},
      {"move_history", "=\n\n"},
      // After each move: the engine's move, then the board and the counts
      // again; hints and legality for the human's turn.
      {"genmove white", "= J1\n\n"},
      {"list_stones white", "= J1\n\n"},
      {"list_stones black", "= G7 C3\n\n"},
      {"move_history", "= white J1\n\n"},
      {"is_legal black J1", "= 0\n\n"},
      {"is_legal black h1", "= 1\n\n"},
      {"countlib J1", "= 2\n\n"},
      {"play black H1", "=\n\n"},
      {"countlib j1", "= 1\n\n"},
      {"top_moves", "=\n\n"},
      {"play black J2", "=\n\n"},
      {"captures black", "= 1\n\n"},
      {"list_stones white", "=\n\n"},
      {"list_stones black", "= G7 C3 J2 H1\n\n"},
      {"genmove white", "= G1\n\n"},
      {"top_moves", "= G1 1.00\n\n"},
      {"move_history", "= white G1\nblack J2\nblack H1\nwhite J1\n\n"},
      // The search judges White's G1 dead: the board is Black's but for its
      // four stones, and Black took one: 77 + 1 - 6.5.
      {"estimate_score", "= B+71.5 (upper bound: -71.5, lower: -71.5)\n\n"},
      // Load: the whole file, then what it set.
      {"loadsgf @F 0", "= white\n\n"},
      {"query_boardsize", "= 9\n\n"},
      {"get_komi", "=  5.5\n\n"},
      {"get_handicap", "= 0\n\n"},
      {"move_history", "= black C3\nwhite PASS\nblack G7\nwhite C7\nblack E5\n\n"},
      {"list_stones black", "= G7 E5 C3\n\n"},
      {"list_stones white", "= C7\n\n"},
      {"captures white", "= 0\n\n"},
      // End: both pass, then the score and the lists it shows.
      {"play white pass", "=\n\n"},
      {"play black pass", "=\n\n"},
      {"estimate_score", "= W+5.5 (upper bound: 5.5, lower: 5.5)\n\n"},
      {"final_score", "= W+5.5\n\n"},
      {"final_status_list dead", "=\n\n"},
      {"final_status_list white_territory", "=\n\n"},
      {"final_status_list black_territory", "=\n\n"},
      {"quit", "=\n\n"},
  };
}

class FrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pasta = std::filesystem::temp_directory_path() / ("korvo_gtp_front_" + std::to_string(getpid()));
    std::filesystem::create_directories(m_pasta);
    m_ficheiro = (m_pasta / "game.sgf").string();
    std::ofstream(m_ficheiro, std::ios::binary) << kFicheiro;
    m_trocas = sessao_frontal();
    for (Troca& t : m_trocas)
      if (auto i = t.comando.find("@F"); i != std::string::npos) t.comando.replace(i, 2, m_ficheiro);
  }
  void TearDown() override { std::filesystem::remove_all(m_pasta); }

  std::filesystem::path m_pasta;
  std::string m_ficheiro;
  std::vector<Troca> m_trocas;
};

TEST_F(FrontEnd, SessionThroughTheEntryPoint) {
  Sessao s(6, Aleatorio());
  for (const Troca& t : m_trocas) EXPECT_EQ(s.responde(t.comando), t.resposta) << t.comando;
  EXPECT_TRUE(s.terminou());
}

// The reply as a controller's reader returns it: the mark, then the text
// after "=" and its spaces.
std::string como_lida(const std::string& resposta) {
  std::string texto = resposta.substr(1, resposta.size() - 3);
  texto.erase(0, texto.find_first_not_of(' '));
  return resposta.substr(0, 1) + texto;
}

TEST_F(FrontEnd, SessionThroughTheProgram) {
  const char* bin = std::getenv("KORVO_BIN");
  teste::EngineProcess p({std::string(bin ? bin : ".") + "/korvo_gtp", "--mode", "gtp"});
  ASSERT_TRUE(p.running());
  std::vector<std::string> comandos;
  for (const Troca& t : m_trocas) comandos.push_back(t.comando);
  const auto r = p.ask(comandos);
  ASSERT_EQ(r.size(), m_trocas.size());
  for (size_t i = 0; i < r.size(); ++i)
    EXPECT_EQ((r[i].success ? "=" : "?") + r[i].text, como_lida(m_trocas[i].resposta)) << m_trocas[i].comando;
}

std::vector<std::string> palavras(const std::string& resposta) {
  std::istringstream in(resposta.substr(1));
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

int numero(const std::string& resposta) { return std::stoi(resposta.substr(2)); }

// The computer plays both colours of a 9 x 9 game; after every move the
// front end redraws from list_stones and captures, and the game ends when
// two PASS replies follow each other. The lists must agree with the board,
// and the count with the territory lists and captures.
TEST(FrontEndGame, NineByNineToItsEndWithStonesAndScore) {
  constexpr int kLancesMaximos = 400;
  Sessao s(2, Aleatorio(7));
  ASSERT_EQ(s.responde("boardsize 9"), "=\n\n");
  ASSERT_EQ(s.responde("komi 6.5"), "=\n\n");
  int passes = 0;
  int lances = 0;
  const char* cores[] = {"black", "white"};
  for (; lances < kLancesMaximos && passes < 2; ++lances) {
    const std::string cor = cores[lances % 2];
    const std::string lance = s.responde("genmove " + cor);
    ASSERT_EQ(lance.substr(0, 2), "= ") << lance;
    passes = lance == "= PASS\n\n" ? passes + 1 : 0;
    const auto pretas = palavras(s.responde("list_stones black"));
    const auto brancas = palavras(s.responde("list_stones white"));
    const Tabuleiro& b = s.partida().atual();
    size_t n_pretas = 0, n_brancas = 0;
    for (uint8_t c : b.celulas()) {
      n_pretas += c == kPreto;
      n_brancas += c == kBranco;
    }
    ASSERT_EQ(pretas.size(), n_pretas) << "move " << lances;
    ASSERT_EQ(brancas.size(), n_brancas) << "move " << lances;
    ASSERT_EQ(numero(s.responde("captures black")), s.partida().presos(kPreto));
    ASSERT_EQ(numero(s.responde("captures white")), s.partida().presos(kBranco));
  }
  ASSERT_EQ(passes, 2) << "no end within " << kLancesMaximos << " moves";
  EXPECT_GT(lances, 40);
  const size_t territorio_preto = palavras(s.responde("final_status_list black_territory")).size();
  const size_t territorio_branco = palavras(s.responde("final_status_list white_territory")).size();
  const double vantagem = 6.5 + static_cast<double>(territorio_branco) -
                          static_cast<double>(territorio_preto) +
                          static_cast<double>(s.partida().presos(kBranco) - s.partida().presos(kPreto));
  const std::string final = s.responde("final_score");
  const std::string esperado = vantagem > 0 ? "= W+" : "= B+";
  EXPECT_EQ(final.substr(0, 4), esperado) << final;
  EXPECT_DOUBLE_EQ(std::stod(final.substr(4)), std::abs(vantagem)) << final;
  EXPECT_EQ(s.responde("estimate_score").substr(0, final.size() - 2), final.substr(0, final.size() - 2));
}

}  // namespace
}  // namespace korvo::gtp_motor
