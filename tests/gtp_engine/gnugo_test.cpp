// Korvo against GNU Go's own judgement: the legality of every point, for
// both colours, after every move of random games full of captures, suicide
// points and kos, against is_legal; and games kept with printsgf as GNU Go
// opens them. Skipped when GNU Go is not installed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gtp/vertex.h"
#include "server/gtp/game.h"
#include "server/gtp/session.h"
#include "server/rules/moves.h"
#include "tests/gtp_engine/engine_process.h"

namespace korvo::gtp_motor {
namespace {

// Why a point is legal or not, for the figures the test reports.
enum Classe { kLivre, kCaptura, kOcupado, kSuicidio, kKo, kClasses };

Classe classifica(const Partida& p, int cor, Ponto q) {
  const Geometria g = p.geometria();
  if (p.atual().at(q.x, q.y) != kVazio) return kOcupado;
  if (auto j = jogada_valida(g, p.anterior(), p.atual(), cor, q.x, q.y, kJogar))
    return j->capturadas.empty() ? kLivre : kCaptura;
  // Against an empty previous board no move recreates it: what is still
  // refused there is suicide, what is allowed there is ko.
  const Tabuleiro sem_ko(p.atual().lado());
  return jogada_valida(g, sem_ko, p.atual(), cor, q.x, q.y, kJogar) ? kKo : kSuicidio;
}

std::string cor_texto(int cor) { return cor == kPreto ? "black" : "white"; }

TEST(GnuGoLegality, EveryPointAgreesWithIsLegal) {
  if (access(teste::kGnuGo, X_OK) != 0) GTEST_SKIP() << "GNU Go is not installed";
  struct Jogo {
    int lado;
    unsigned semente;
  };
  // Small boards fill up fast, full of suicide points and kos.
  constexpr int kJogosPequenos = 48;
  std::vector<Jogo> jogos;
  for (unsigned i = 0; i < kJogosPequenos; ++i) jogos.push_back({4 + static_cast<int>(i % 4), i + 1});
  jogos.push_back({9, 100});
  constexpr double kChancePasse = 0.04;
  // Captures are taken more often than chance would, so kos come up.
  constexpr double kChanceCaptura = 0.6;
  long long casos[kClasses] = {};
  long long desacordos = 0;
  for (const Jogo& jogo : jogos) {
    teste::EngineProcess gnugo({teste::kGnuGo, "--mode", "gtp", "--level", "0"});
    ASSERT_TRUE(gnugo.running());
    const std::string tamanho = "boardsize " + std::to_string(jogo.lado);
    ASSERT_EQ(gnugo.ask(std::vector<std::string>{tamanho, "clear_board"}).size(), 2u);
    Partida p(jogo.lado, kNivelMaximo);
    std::mt19937 rng(jogo.semente);
    int cor = kPreto;
    const int lances = 3 * jogo.lado * jogo.lado;
    for (int t = 0; t < lances; ++t, cor = 3 - cor) {
      // Ask both engines about every point for both colours.
      std::vector<std::string> perguntas;
      std::vector<std::pair<int, Ponto>> pontos;
      for (int c : {kPreto, kBranco}) {
        for (int y = 1; y <= jogo.lado; ++y) {
          for (int x = 1; x <= jogo.lado; ++x) {
            const Ponto q{x, y};
            perguntas.push_back("is_legal " + cor_texto(c) + " " +
                                gtp::formatVertex(p.vertice(Lance{c, false, q})));
            pontos.push_back({c, q});
          }
        }
      }
      const std::vector<gtp::Response> r = gnugo.ask(perguntas);
      ASSERT_EQ(r.size(), perguntas.size()) << "GNU Go stopped answering";
      std::vector<Ponto> legais, capturas;
      for (size_t i = 0; i < r.size(); ++i) {
        const auto [c, q] = pontos[i];
        const Classe k = classifica(p, c, q);
        const bool nosso = k == kLivre || k == kCaptura;
        ++casos[k];
        if (nosso != (r[i].text == "1")) {
          ++desacordos;
          ADD_FAILURE() << perguntas[i] << ": Korvo " << nosso << ", GNU Go " << r[i].text << " after " << t
                        << " moves on " << jogo.lado;
        }
        if (nosso && c == cor) legais.push_back(q);
        if (k == kCaptura && c == cor) capturas.push_back(q);
      }
      // A random legal move, or now and then a pass, played on both.
      Lance lance{cor, true, {}};
      std::uniform_real_distribution<> sorte(0, 1);
      if (!capturas.empty() && sorte(rng) < kChanceCaptura) legais = capturas;
      if (!legais.empty() && sorte(rng) >= kChancePasse) {
        lance.passa = false;
        lance.ponto = legais[std::uniform_int_distribution<size_t>(0, legais.size() - 1)(rng)];
      }
      ASSERT_TRUE(p.joga(lance));
      auto resposta = gnugo.ask("play " + cor_texto(cor) + " " + gtp::formatVertex(p.vertice(lance)));
      ASSERT_TRUE(resposta && resposta->success);
    }
  }
  const long long total = casos[kLivre] + casos[kCaptura] + casos[kOcupado] + casos[kSuicidio] + casos[kKo];
  std::printf(
      "is_legal: %lld of %lld agree (%lld plain, %lld captures, %lld occupied, %lld suicide, %lld ko)\n",
      total - desacordos, total, casos[kLivre], casos[kCaptura], casos[kOcupado], casos[kSuicidio],
      casos[kKo]);
  // The games must really reach the interesting cases.
  EXPECT_GT(casos[kCaptura], 100);
  EXPECT_GT(casos[kSuicidio], 100);
  EXPECT_GT(casos[kKo], 20);
}

std::vector<std::string> palavras(const std::string& texto) {
  std::istringstream in(texto);
  std::vector<std::string> out;
  for (std::string v; in >> v;) out.push_back(v);
  return out;
}

// The commands a front end draws from, asked of korvo_gtp and GNU Go after
// every move of random games: the replies must be the same text.
TEST(GnuGoFrontEnd, QueriesGiveGnuGosReplies) {
  if (access(teste::kGnuGo, X_OK) != 0) GTEST_SKIP() << "GNU Go is not installed";
  const char* bin = std::getenv("KORVO_BIN");
  const std::string korvo = std::string(bin ? bin : ".") + "/korvo_gtp";
  struct Jogo {
    int lado;
    const char* komi;  // GNU Go's komi is 0 until set
    int handicap;
  };
  const Jogo jogos[] = {{5, "0.5", 0}, {7, "-3", 0},  {9, "6.5", 3},
                        {9, "+7", 0},  {6, "1e1", 0}, {8, "5.5", 4}};
  constexpr int kLances = 70;
  long long comparadas = 0;
  for (const Jogo& jogo : jogos) {
    teste::EngineProcess a({korvo, "--mode", "gtp"});
    teste::EngineProcess b({teste::kGnuGo, "--mode", "gtp", "--level", "0"});
    ASSERT_TRUE(a.running() && b.running());
    auto ambos = [&](const std::vector<std::string>& comandos) {
      const auto ra = a.ask(comandos);
      const auto rb = b.ask(comandos);
      EXPECT_EQ(ra.size(), comandos.size());
      EXPECT_EQ(rb.size(), comandos.size());
      for (size_t i = 0; i < std::min(ra.size(), rb.size()); ++i) {
        EXPECT_EQ(ra[i].success, rb[i].success) << comandos[i];
        EXPECT_EQ(ra[i].text, rb[i].text) << comandos[i] << " on " << jogo.lado;
        ++comparadas;
      }
      return ra;
    };
    ambos({"boardsize " + std::to_string(jogo.lado), "clear_board", std::string("komi ") + jogo.komi});
    if (jogo.handicap > 0) {
      // The same points; GNU Go lists them in another order.
      const std::string h = "fixed_handicap " + std::to_string(jogo.handicap);
      auto pa = palavras(a.ask(h)->text), pb = palavras(b.ask(h)->text);
      std::sort(pa.begin(), pa.end());
      std::sort(pb.begin(), pb.end());
      EXPECT_EQ(pa, pb);
    }
    ambos({"get_komi", "get_handicap", "query_boardsize"});
    std::mt19937 rng(static_cast<unsigned>(jogo.lado));
    const char* cores[] = {"white", "black"};
    for (int t = 0; t < kLances && !HasFailure(); ++t) {
      const std::string cor = cores[t % 2];
      std::vector<std::string> perguntas = {"list_stones black", "list_stones white", "captures black",
                                            "captures white",    "all_legal " + cor,  "move_history"};
      const auto r = ambos(perguntas);
      ASSERT_EQ(r.size(), perguntas.size());
      std::vector<std::string> libs;
      for (size_t i : {0u, 1u})
        for (const std::string& v : palavras(r[i].text)) libs.push_back("countlib " + v);
      if (!libs.empty()) ambos(libs);
      const auto legais = palavras(r[4].text);
      std::string lance = "pass";
      if (!legais.empty() && t % 23 != 22)
        lance = legais[std::uniform_int_distribution<size_t>(0, legais.size() - 1)(rng)];
      ambos({"play " + cor + " " + lance});
    }
  }
  std::printf("front-end queries: %lld replies compared\n", comparadas);
}

// A game korvo_gtp keeps with printsgf opens in GNU Go on the same stones
// and prisoners.
TEST(GnuGoSgf, PrintedGamesLoadIntoTheSamePosition) {
  if (access(teste::kGnuGo, X_OK) != 0) GTEST_SKIP() << "GNU Go is not installed";
  const std::string ficheiro = "/tmp/korvo_gtp_printsgf_" + std::to_string(getpid()) + ".sgf";
  constexpr int kLances = 120;
  for (int nivel : {2, 3}) {
    Sessao s(nivel, Aleatorio(static_cast<uint64_t>(nivel)));
    ASSERT_EQ(s.responde("boardsize 9"), "=\n\n");
    for (int t = 0; t < kLances; ++t) s.responde(t % 2 == 0 ? "genmove b" : "genmove w");
    ASSERT_EQ(s.responde("printsgf " + ficheiro), "=\n\n");
    teste::EngineProcess gnugo({teste::kGnuGo, "--mode", "gtp"});
    const std::vector<gtp::Response> r =
        gnugo.ask({"loadsgf " + ficheiro, "list_stones black", "list_stones white", "captures black"});
    ASSERT_EQ(r.size(), 4u);
    ASSERT_TRUE(r[0].success) << r[0].text;
    // Both name the same colour to move.
    Sessao outra(nivel, Aleatorio());
    EXPECT_EQ(outra.responde("loadsgf " + ficheiro), "= " + r[0].text + "\n\n");
    const Partida& p = s.partida();
    std::set<std::string> pretas, brancas;
    for (int y = 1; y <= p.lado(); ++y) {
      for (int x = 1; x <= p.lado(); ++x) {
        const std::string v = gtp::formatVertex(p.vertice(Lance{kPreto, false, Ponto{x, y}}));
        if (p.atual().at(x, y) == kPreto) pretas.insert(v);
        if (p.atual().at(x, y) == kBranco) brancas.insert(v);
      }
    }
    auto conjunto = [](const std::string& texto) {
      std::set<std::string> out;
      std::istringstream in(texto);
      for (std::string v; in >> v;) out.insert(v);
      return out;
    };
    EXPECT_EQ(conjunto(r[1].text), pretas) << "level " << nivel;
    EXPECT_EQ(conjunto(r[2].text), brancas) << "level " << nivel;
    EXPECT_EQ(r[3].text, std::to_string(p.presos(kPreto))) << "level " << nivel;
    EXPECT_GT(p.presos(kPreto) + p.presos(kBranco), 0) << "level " << nivel;
  }
  std::remove(ficheiro.c_str());
}

}  // namespace
}  // namespace korvo::gtp_motor
