// The real korvo_server over loopback: whole games, the console log, more
// than one connection, bad input from a peer and the ways the process ends.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "server/net/arguments.h"
#include "server/rules/moves.h"
#include "tests/net/request_support.h"
#include "tests/net/server_process.h"
#include "wire/term_reader.h"
#include "wire/term_writer.h"

namespace korvo::teste {
namespace {

constexpr const char* kAceite = "Cliente aceite vindo de 127.0.0.1";
constexpr const char* kDesligado = "A terminar ligação do cliente vindo de 127.0.0.1...";

// Shows only what linha and espera have already read, so in a failure message it ends at the last
// line received before the wait gave up.
std::string consola(const ServidorReal& s) {
  std::string t;
  for (const std::string& l : s.lidas()) t += "  " + l + "\n";
  return t;
}

// A server that has reached its listening line.
class Servidor : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running. The wait also consumes the first
  // listening line, so a later wait for kEscuta means the server has come back to listening after
  // a client.
  void SetUp() override {
    ASSERT_TRUE(servidor.arrancou());
    ASSERT_TRUE(servidor.espera(kEscuta)) << "the server did not start listening:\n" << consola(servidor);
  }
  // A client connected and accepted.
  void liga(Cliente& c) {
    ASSERT_TRUE(c.liga());
    // Consuming the accept line leaves the console just before the client's first request, which
    // lets tests read the following lines one by one with linha.
    ASSERT_TRUE(servidor.espera(kAceite));
  }

  ServidorReal servidor;
};

// A reply read back as a term.
wire::Term termo(const std::string& resposta) {
  wire::StringSource fonte(resposta);
  wire::TermReader leitor(fonte);
  wire::ReadResult r = leitor.read();
  EXPECT_TRUE(r.ok) << resposta;
  return r.term;
}

int64_t inteiro(const wire::Term& t) {
  // A number kept as digits in bigDigits must not be taken for the value in integer, so both
  // conditions are checked.
  EXPECT_TRUE(t.isInteger() && t.bigDigits.empty()) << wire::writeQuoted(t);
  return t.integer;
}

TEST_F(Servidor, ConsoleLogOfAShortSession) {
  Cliente c;
  ASSERT_TRUE(c.liga());
  EXPECT_EQ(c.pede("servidor_inicializa(1,2,9)"), "servidor_inicializa_ok.\n");
  EXPECT_EQ(c.pede(pedido("servidor_pede_jogada", {vazio(9), vazio(9), "2"})),
            "servidor_pede_jogada(9,9,1).\n");
  // With the framing this becomes an unfinished list followed by a full stop. The reader fails,
  // which is why the log below has "Erro de leitura" and then "Recebido: invalido" instead of the
  // request text. The next line is a readable term that is no known request, so it is logged as
  // itself.
  EXPECT_EQ(c.pede("servidor_marca([1,2],"), "invalido.\n");
  EXPECT_EQ(c.pede("'Olá mundo'"), "invalido.\n");
  EXPECT_EQ(c.pede("hastalavista"), "baby.\n");
  EXPECT_TRUE(servidor.espera(kEscuta));
  servidor.sinal(SIGTERM);
  EXPECT_EQ(servidor.saida(), 0);
  // The process has ended, but its last lines may still be in the pipe. Each call adds one to
  // lidas, so the comparison below sees the log to its end.
  while (servidor.linha(1000)) {
  }
  // The comparison is exact, so an extra, missing or reordered line fails. The computer's move
  // stands between request and reply in board notation: column 9, row 9 is printed as I9.
  const std::vector<std::string> esperadas = {
      "A arrancar servidor...",
      kEscuta,
      kAceite,
      "Recebido: servidor_inicializa(1,2,9)",
      "Enviado: servidor_inicializa_ok",
      "Recebido: servidor_pede_jogada(" + vazio(9) + "," + vazio(9) + ",2)",
      "ColunaLinha: ",
      "I9",
      "Enviado: servidor_pede_jogada(9,9,1)",
      "Erro de leitura",
      "Recebido: invalido",
      "Enviado: invalido",
      "Recebido: Olá mundo",
      "Enviado: invalido",
      "Recebido: hastalavista",
      "Enviado: baby",
      kDesligado,
      kEscuta,
      "A terminar servidor...",
  };
  EXPECT_EQ(servidor.lidas(), esperadas);
}

TEST_F(Servidor, WholeGameBetweenTwoComputerPlayers) {
  Cliente c;
  liga(c);
  ASSERT_EQ(c.pede("servidor_inicializa(5,4,9)"), "servidor_inicializa_ok.\n");
  std::string prev = vazio(9), cur = vazio(9);
  // Indexed by colour, so slot 0 goes unused. The client keeps these counts itself and sends the
  // mover's count with each move.
  int64_t capturas[3] = {0, 0, 0};
  int cor = kPreto, passes = 0, pedidos_computador = 0;
  // The computer plays 40 moves each at most; then the players pass, as
  // people would to end a game.
  for (int lance = 0; lance < 100 && passes < 2; ++lance) {
    int64_t x = 0, y = 0, k = kPassar;
    if (lance < 80) {
      std::string r = c.pede(pedido("servidor_pede_jogada", {prev, cur, std::to_string(cor)}));
      ++pedidos_computador;
      wire::Term t = termo(r);
      ASSERT_TRUE(t.isCompound("servidor_pede_jogada", 3)) << r;
      k = inteiro(t.args[2]);
      if (k == kJogar) {
        x = inteiro(t.args[0]);
        y = inteiro(t.args[1]);
      } else {
        // A reply that isn't a stone has an unbound variable in the first place, written with a
        // leading underscore, so inteiro can't be used on it. x and y stay 0 for the validation
        // request.
        ASSERT_EQ(r.find("servidor_pede_jogada(_"), 0u) << r;
      }
    }
    std::string r = c.pede(pedido("servidor_jogada_valida",
                                  {prev, cur, std::to_string(cor), std::to_string(x), std::to_string(y),
                                   std::to_string(k), std::to_string(capturas[cor])}));
    wire::Term t = termo(r);
    ASSERT_TRUE(t.isCompound("servidor_jogada_valida", 2)) << "the computer's move was refused: " << r;
    // A 9x9 board takes 181 characters: nine rows of 19 (nine digits, eight commas, two brackets),
    // eight commas between rows and two outer brackets. The name, its parentheses, the comma, the
    // full stop and the line feed add 27, written as 29 less the 2 of an empty list. Without
    // captures the reply has 181 + 29 = 210 characters, so any added space or longer cell shows
    // up.
    ASSERT_EQ(r.size(), 181 + 29 + wire::writeQuoted(t.args[1]).size() - 2);
    // Added only after the reply, because the request must carry the count from before this move.
    // The second argument lists the captured stones, so its length is the gain.
    if (k == kJogar) capturas[cor] += static_cast<int64_t>(t.args[1].args.size());
    // The boards move on after a pass too, so after a pass both texts describe the same position.
    prev = cur;
    cur = wire::writeQuoted(t.args[0]);
    passes = k == kPassar ? passes + 1 : 0;
    cor = cor == kPreto ? kBranco : kPreto;
  }
  ASSERT_EQ(passes, 2);

  // Mark the first white chain dead, then count.
  auto b = le_tabuleiro(termo(cur + "."));
  ASSERT_TRUE(b);
  std::optional<Ponto> branca;
  for (int yy = 1; yy <= 9 && !branca; ++yy)
    for (int xx = 1; xx <= 9 && !branca; ++xx)
      if (b->at(xx, yy) == kBranco) branca = Ponto{xx, yy};
  ASSERT_TRUE(branca) << "no white stone after the game:\n" << desenha(*b);
  std::string r =
      c.pede(pedido("servidor_marca", {cur, std::to_string(branca->x), std::to_string(branca->y)}));
  wire::Term marcado = termo(r);
  ASSERT_TRUE(marcado.isCompound("servidor_marca", 1)) << r;
  auto bm = le_tabuleiro(marcado.args[0]);
  ASSERT_TRUE(bm);
  EXPECT_EQ(bm->at(branca->x, branca->y), kBrancoMorto);

  r = c.pede(pedido("servidor_pontuacao", {wire::writeQuoted(marcado.args[0]), "0"}));
  wire::Term p = termo(r);
  ASSERT_TRUE(p.isCompound("servidor_pontuacao", 8)) << r;
  auto final = le_tabuleiro(p.args[0]);
  ASSERT_TRUE(final);
  // Argument 0 is the board, so v[0] stays unset and the indexes match the argument positions.
  int64_t v[8];
  for (int i = 1; i < 8; ++i) v[i] = inteiro(p.args[i]);
  // The last two requests were one pass by each colour, carrying the final counts, and these must
  // come back unchanged. The marked chain adds nothing here. Each total is captures plus area:
  // v[1] for white, v[2] for black.
  EXPECT_EQ(v[3], capturas[kBranco]);
  EXPECT_EQ(v[4], capturas[kPreto]);
  EXPECT_EQ(v[1], v[3] + v[5]);
  EXPECT_EQ(v[2], v[4] + v[6]);
  int pedras = 0;
  for (int yy = 1; yy <= 9; ++yy)
    for (int xx = 1; xx <= 9; ++xx) {
      uint8_t cel = final->at(xx, yy);
      EXPECT_NE(cel, kVazio) << "an empty point was not counted";
      pedras += cel == kBranco || cel == kPreto;
    }
  // Only live stones go into pedras, so the points of the dead chain must be covered by v[5], v[6]
  // or v[7] for the sum to reach 9 x 9 = 81.
  EXPECT_EQ(pedras + v[5] + v[6] + v[7], 81);
  EXPECT_EQ(c.pede("hastalavista"), "baby.\n");

  // Every computer move was traced between its request and its reply.
  EXPECT_TRUE(servidor.espera(kDesligado));
  int tracos = 0;
  const auto& l = servidor.lidas();
  for (size_t i = 0; i + 2 < l.size(); ++i)
    if (l[i].rfind("Recebido: servidor_pede_jogada(", 0) == 0) {
      EXPECT_EQ(l[i + 1], "ColunaLinha: ");
      ++tracos;
    }
  EXPECT_EQ(tracos, pedidos_computador);
}

TEST_F(Servidor, EdgeCasesOverTheWire) {
  // A 3x3 board with a white stone at column 2, row 1 and a marked neutral point at column 3, row
  // 3. The cases below rely on both places.
  const std::string b = bt(R"(
    + O +
    + + +
    + + .)");
  struct Caso {
    std::string pedido;
    std::string resposta;
  };
  // Order matters: all cases share one connection and the server's stored size. 9.0 is accepted as
  // a size, then 0 is refused and clears it, and size 3 sets it again. After that, black at (2,1)
  // fails because a stone is there, and marking (3,3) fails because no stone is there.
  const Caso casos[] = {
      {"servidor_inicializa(1,6,19)", "servidor_inicializa_ok"},
      {"servidor_inicializa(0,3,9)", "servidor_inicializa_erro"},
      {"servidor_inicializa(3,7,9)", "servidor_inicializa_erro"},
      {"servidor_inicializa(3,3,x)", "servidor_inicializa_erro"},
      {"servidor_inicializa(3,3,9.0)", "servidor_inicializa_ok"},
      {"servidor_inicializa(3,3,0)", "servidor_inicializa_erro"},
      // The size was removed: a stone cannot be judged, a pass can.
      {pedido("servidor_jogada_valida", {b, b, "2", "1", "1", "1", "0"}), "servidor_jogada_valida_erro"},
      {pedido("servidor_jogada_valida", {b, b, "2", "1", "1", "2", "4"}),
       "servidor_jogada_valida(" + b + ",[])"},
      {"servidor_inicializa(3,3,3)", "servidor_inicializa_ok"},
      {pedido("servidor_jogada_valida", {b, b, "2", "2", "1", "1", "4"}), "servidor_jogada_valida_erro"},
      {pedido("servidor_marca", {b, "3", "3"}), "invalido"},
      {"servidor_inicializa(3,3)", "invalido"},
      {"hastalavistas", "invalido"},
      {"hastalavista", "baby"},
  };
  Cliente c;
  liga(c);
  for (const Caso& k : casos) EXPECT_EQ(c.pede(k.pedido), k.resposta + ".\n") << k.pedido;
  // An empty list means two things: nothing followed "baby", and the server closed the connection.
  // Otherwise the list would hold "<still open>".
  EXPECT_EQ(c.respostas_ate_fechar(), std::vector<std::string>{});
}

TEST_F(Servidor, UnterminatedTermThenAGoodRequest) {
  Cliente c;
  liga(c);
  // The closing parenthesis is missing, so the framing's full stop comes inside the argument list.
  // The request after it must be read from its own beginning, with nothing left over from this
  // one.
  EXPECT_EQ(c.pede("servidor_inicializa(1,1,9"), "invalido.\n");
  EXPECT_TRUE(servidor.espera("Erro de leitura"));
  EXPECT_EQ(servidor.linha(), "Recebido: invalido");
  EXPECT_EQ(servidor.linha(), "Enviado: invalido");
  EXPECT_EQ(c.pede("servidor_inicializa(1,1,9)"), "servidor_inicializa_ok.\n");
  EXPECT_EQ(servidor.linha(), "Recebido: servidor_inicializa(1,1,9)");
}

// Text from the network reaches the console one line per request and per
// reply: control characters and bytes that are not UTF-8 are escaped, and a
// quote left open ends its term at the line feed.
TEST_F(Servidor, NetworkTextStaysOneConsoleLine) {
  Cliente c;
  liga(c);
  // The first piece has a real line feed inside quotes and so breaks into two read errors. The
  // second has the escape for one and is a valid atom. The third needs an explicit length because
  // of its inner NUL: 18 bytes up to the line feed, plus the literal's closing NUL. The apostrophe
  // in the fourth opens a quote that the line feed cuts off.
  const std::string bytes = std::string("'x\nEnviado: baby'.\n") + "'x\\nEnviado: baby'.\n" +
                            std::string("'a\0b\x01\x1b[2J\xff\xc3\xa9\xc2\x85' .\n", 19) +
                            "hello world's end.\nhastalavista.\n";
  ASSERT_TRUE(c.envia_bytes(bytes));
  EXPECT_EQ(c.respostas_ate_fechar(), (std::vector<std::string>{"invalido.\n", "invalido.\n", "invalido.\n",
                                                                "invalido.\n", "invalido.\n", "baby.\n"}));
  ASSERT_TRUE(servidor.espera(kDesligado));
  const std::vector<std::string> lidas = servidor.lidas();
  const auto aceite = std::find(lidas.begin(), lidas.end(), kAceite);
  // Checked before aceite + 1 is formed, which would be invalid on the end iterator.
  ASSERT_NE(aceite, lidas.end());
  const std::vector<std::string> erro = {"Erro de leitura", "Recebido: invalido", "Enviado: invalido"};
  std::vector<std::string> esperadas;
  for (int i = 0; i < 2; ++i) esperadas.insert(esperadas.end(), erro.begin(), erro.end());
  // The line feed in the atom is printed as an escape, so the forged "Enviado: baby" can't start a
  // line of its own. In the second atom the accented letter is valid UTF-8 and stays as it is,
  // while the control characters, the lone 0xff byte and the control character U+0085 are escaped.
  esperadas.insert(esperadas.end(),
                   {"Recebido: x\\nEnviado: baby", "Enviado: invalido",
                    "Recebido: a\\0\\b\\x1\\\\x1b\\[2J\\xff\\\xc3\xa9\\x85\\", "Enviado: invalido"});
  esperadas.insert(esperadas.end(), erro.begin(), erro.end());
  esperadas.insert(esperadas.end(), {"Recebido: hastalavista", "Enviado: baby", kDesligado});
  EXPECT_EQ(std::vector<std::string>(aceite + 1, lidas.end()), esperadas);
}

// "[" and n copies of `elemento`, then "]".
std::string lista(size_t n, std::string_view elemento) {
  std::string s = "[";
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) s += ',';
    s += elemento;
  }
  return s + "]";
}

// Rows alternately all black and one black stone at one end, so that every
// stone is one long chain: the shape that made floods costly.
std::string pente(int n) {
  std::vector<std::string> linhas;
  for (int y = 1; y <= n; ++y) {
    std::vector<std::string> celulas(static_cast<size_t>(n), y % 2 == 1 ? "2" : "0");
    // The linking stone changes sides from one even row to the next. With n = 5, row 2 has it at
    // the right end and row 4 at the left, so the chain winds through the rows like a snake and
    // visits nearly all of its length between the first row and the last.
    if (y % 2 == 0) celulas[y % 4 == 0 ? 0 : static_cast<size_t>(n) - 1] = "2";
    std::string l = "[";
    for (size_t x = 0; x < celulas.size(); ++x) l += (x ? "," : "") + celulas[x];
    linhas.push_back(l + "]");
  }
  std::string b = "[";
  for (size_t y = 0; y < linhas.size(); ++y) b += (y ? "," : "") + linhas[y];
  return b + "]";
}

TEST_F(Servidor, BoardsAndSizesPastTwentyFiveGetTheErrorReply) {
  Cliente c;
  liga(c);
  // Before any game, as the field report sent them: a huge outer list is
  // refused without building its board. Past the reader's part bound it is
  // a read error.
  const std::string atomos = lista(20000, "a"), mais_atomos = lista(200000, "a");
  // Requests that can't be carried out answer "invalido", except servidor_jogada_valida, which has
  // an error reply of its own. A list refused as a board and one refused by the reader give the
  // same text here.
  EXPECT_EQ(c.pede(pedido("servidor_marca", {atomos, "1", "1"})), "invalido.\n");
  EXPECT_EQ(c.pede(pedido("servidor_pontuacao", {atomos, "0"})), "invalido.\n");
  EXPECT_EQ(c.pede(pedido("servidor_jogada_valida", {"[]", atomos, "2", "1", "1", "1", "0"})),
            "servidor_jogada_valida_erro.\n");
  EXPECT_EQ(c.pede(pedido("servidor_marca", {mais_atomos, "1", "1"})), "invalido.\n");
  EXPECT_EQ(c.pede(pedido("servidor_pede_jogada", {mais_atomos, "[]", "2"})), "invalido.\n");

  EXPECT_EQ(c.pede("servidor_inicializa(4,4,100000)"), "servidor_inicializa_erro.\n");
  EXPECT_EQ(c.pede("servidor_inicializa(4,4,25)"), "servidor_inicializa_ok.\n");
  // The stored size is now a legal 25, so these refusals come from the boards themselves. The two
  // requests after them use a full 25x25 board and must succeed; only the start of their replies
  // is compared, as the chosen move and the score don't matter.
  EXPECT_EQ(c.pede(pedido("servidor_pede_jogada", {"[]", pente(101), "2"})), "invalido.\n");
  EXPECT_EQ(c.pede(pedido("servidor_jogadas_validas", {"[]", vazio(723), "2"})), "invalido.\n");
  EXPECT_EQ(c.pede(pedido("servidor_pede_jogada", {"[]", pente(25), "2"})).rfind("servidor_pede_jogada(", 0),
            0u);
  EXPECT_EQ(c.pede(pedido("servidor_pontuacao", {pente(25), "0"})).rfind("servidor_pontuacao(", 0), 0u);
}

// The second client never sends servidor_inicializa. Its requests can succeed only because size
// and levels belong to the server and outlive the connection that set them.
TEST_F(Servidor, LaterConnectionPlaysTheEarlierOnesGame) {
  {
    Cliente c;
    liga(c);
    ASSERT_EQ(c.pede("servidor_inicializa(1,1,5)"), "servidor_inicializa_ok.\n");
    ASSERT_EQ(c.pede("hastalavista"), "baby.\n");
  }
  ASSERT_TRUE(servidor.espera(kEscuta));
  Cliente c;
  liga(c);
  const std::string depois = bt(R"(
    + + + + +
    + + + + +
    + + + + +
    + + + + +
    + + + + X)");
  EXPECT_EQ(c.pede(pedido("servidor_pede_jogada", {vazio(5), vazio(5), "2"})),
            "servidor_pede_jogada(5,5,1).\n");
  EXPECT_EQ(c.pede(pedido("servidor_jogada_valida", {vazio(5), vazio(5), "2", "5", "5", "1", "0"})),
            "servidor_jogada_valida(" + depois + ",[]).\n");
  // One black stone on 25 points leaves 24 empty points, all black's area. The numbers read: white
  // total 0, black total 24, captures 0 and 0, areas 0 and 24, and no neutral points.
  EXPECT_EQ(c.pede(pedido("servidor_pontuacao", {depois, "0"})), "servidor_pontuacao(" + bt(R"(
    x x x x x
    x x x x x
    x x x x x
    x x x x x
    x x x x X)") + ",0,24,0,0,0,24,0).\n");
}

TEST_F(Servidor, SecondClientWaitsUntilTheFirstLeaves) {
  Cliente primeiro, segundo;
  liga(primeiro);
  // Connects directly instead of through the fixture's liga, which would wait for an accept line
  // that can't come while the first client is served. The system completes the connection, and the
  // request waits unread.
  ASSERT_TRUE(segundo.liga());
  ASSERT_TRUE(segundo.envia("servidor_inicializa(2,2,9)"));
  EXPECT_EQ(segundo.resposta(500), std::nullopt);
  EXPECT_EQ(primeiro.pede("servidor_inicializa(1,1,9)"), "servidor_inicializa_ok.\n");
  EXPECT_EQ(primeiro.pede("hastalavista"), "baby.\n");
  EXPECT_EQ(segundo.resposta(), "servidor_inicializa_ok.\n");
  EXPECT_EQ(segundo.pede("hastalavista"), "baby.\n");
  // One disconnect line is awaited per client, so that both sessions are in lidas before the
  // comparison.
  EXPECT_TRUE(servidor.espera(kDesligado));
  EXPECT_TRUE(servidor.espera(kDesligado));
  const std::vector<std::string> esperadas = {kEscuta,
                                              kAceite,
                                              "Recebido: servidor_inicializa(1,1,9)",
                                              "Enviado: servidor_inicializa_ok",
                                              "Recebido: hastalavista",
                                              "Enviado: baby",
                                              kDesligado,
                                              kEscuta,
                                              kAceite,
                                              "Recebido: servidor_inicializa(2,2,9)",
                                              "Enviado: servidor_inicializa_ok",
                                              "Recebido: hastalavista",
                                              "Enviado: baby",
                                              kDesligado};
  const auto& l = servidor.lidas();
  // Guards the range below, which skips the startup line and so needs one line more than the
  // expected list holds.
  ASSERT_GE(l.size(), esperadas.size() + 1);
  EXPECT_EQ(std::vector<std::string>(l.begin() + 1, l.begin() + 1 + static_cast<long>(esperadas.size())),
            esperadas);
}

TEST_F(Servidor, EndOfInputAnswersEofAndEndsTheConnection) {
  Cliente c;
  liga(c);
  // Only the sending side is shut, so the server reads the end of its input while its reply can
  // still come back. The console names the term end_of_file, but the wire carries "eof".
  c.fecha_escrita();
  EXPECT_EQ(c.respostas_ate_fechar(), std::vector<std::string>{"eof.\n"});
  EXPECT_EQ(servidor.linha(), "Recebido: end_of_file");
  EXPECT_EQ(servidor.linha(), "Enviado: eof");
  EXPECT_EQ(servidor.linha(), kDesligado);
  EXPECT_EQ(servidor.linha(), kEscuta);
}

TEST_F(Servidor, RequestsBeforeAnyNewGame) {
  Cliente c;
  liga(c);
  const std::string b = vazio(9);
  EXPECT_EQ(c.pede(pedido("servidor_pede_jogada", {b, b, "2"})), "invalido.\n");
  EXPECT_EQ(c.pede(pedido("servidor_jogada_valida", {b, b, "2", "1", "1", "1", "0"})),
            "servidor_jogada_valida_erro.\n");
  EXPECT_EQ(c.pede(pedido("servidor_jogadas_validas", {b, b, "2"})), "invalido.\n");
  EXPECT_EQ(c.pede(pedido("servidor_marca", {b, "1", "1"})), "invalido.\n");
  EXPECT_EQ(c.pede(pedido("servidor_pontuacao", {b, "0"})), "invalido.\n");
  // A pass needs no stored size: the board comes back unchanged with an empty capture list. The
  // same request with a stone is refused above.
  EXPECT_EQ(c.pede(pedido("servidor_jogada_valida", {b, b, "2", "1", "1", "2", "0"})),
            "servidor_jogada_valida(" + b + ",[]).\n");
}

TEST_F(Servidor, HugeSizesAndLevels) {
  Cliente c;
  liga(c);
  const std::string b = vazio(9);
  // Twenty digits don't fit in 64 bits, so these levels must be refused as numbers too large to
  // hold, not cut down to some value that happens to be in range.
  EXPECT_EQ(c.pede("servidor_inicializa(99999999999999999999,1,9)"), "servidor_inicializa_erro.\n");
  EXPECT_EQ(c.pede("servidor_inicializa(1,-99999999999999999999,9)"), "servidor_inicializa_erro.\n");
  // Sizes past the largest board are refused, and leave no size to play on.
  EXPECT_EQ(c.pede("servidor_inicializa(1,1,1.0e308)"), "servidor_inicializa_erro.\n");
  EXPECT_EQ(c.pede("servidor_inicializa(1,1,999999999999999999999999999999)"), "servidor_inicializa_erro.\n");
  EXPECT_EQ(c.pede(pedido("servidor_pede_jogada", {b, b, "2"})), "invalido.\n");
  // A stored size beyond the board: the board's own edge bounds the moves.
  EXPECT_EQ(c.pede("servidor_inicializa(1,1,25)"), "servidor_inicializa_ok.\n");
  EXPECT_EQ(c.pede(pedido("servidor_pede_jogada", {b, b, "2"})), "servidor_pede_jogada(9,9,1).\n");
  // Column 9 is the last on this board and is accepted; column 10 is refused although the stored
  // size is 25.
  EXPECT_EQ(c.pede(pedido("servidor_jogada_valida", {b, b, "2", "9", "9", "1", "0"}))
                .rfind("servidor_jogada_valida([", 0),
            0u);
  EXPECT_EQ(c.pede(pedido("servidor_jogada_valida", {b, b, "2", "10", "9", "1", "0"})),
            "servidor_jogada_valida_erro.\n");
}

// The game every bad-input case must leave alone: white's count is 7.
void prepara_jogo(Cliente& c) {
  ASSERT_EQ(c.pede("servidor_inicializa(1,1,9)"), "servidor_inicializa_ok.\n");
  // A pass on an empty board changes no stone, but its last argument leaves 7 as white's capture
  // count in the server. A later score shows whether that count has survived.
  ASSERT_EQ(c.pede(pedido("servidor_jogada_valida", {vazio(9), vazio(9), "1", "0", "0", "2", "7"})),
            "servidor_jogada_valida(" + vazio(9) + ",[]).\n");
}
std::string pontuacao_do_jogo() {
  std::string dame;
  for (int y = 0; y < 9; ++y) dame += std::string(9, '.') + "\n";
  // With no stones, all 81 points are neutral. White's total is 7 captures + 0 area = 7 and
  // black's is 0, so a lost or altered count changes this text.
  return "servidor_pontuacao(" + bt(dame) + ",7,0,7,0,0,0,81).\n";
}

TEST_F(Servidor, BadInputIsAnsweredAndTheServerStaysUp) {
  {
    Cliente c;
    liga(c);
    prepara_jogo(c);
  }
  const std::string quase = "servidor_inicializa(3,3,";
  struct Caso {
    const char* nome;
    std::string bytes;
    std::vector<std::string> respostas;  // until the server closes
  };
  const std::vector<std::string> erro_e_fim = {"invalido.\n", "eof.\n"};
  // Each case closes its sending side after its bytes, so the last answer is "eof". NUL bytes
  // alone form no request and bring only that. The first literal has an explicit length of 16
  // bytes, and 3 << 19 is 1,572,864 characters. The wrong-arity case must not start a new game, as
  // that would disturb the prepared one.
  const std::vector<Caso> casos = {
      {"garbage bytes", std::string("\x01\x02\xff\xfe)(]][[,,\x7f .\n", 16), erro_e_fim},
      {"a megabyte without a full stop", std::string(3 << 19, 'a') + ".\n", erro_e_fim},
      {"deep nesting", std::string(100000, '[') + std::string(100000, ']') + ".\n", erro_e_fim},
      {"unterminated quoted atom", "servidor_inicializa('1,1,9).\n" + std::string(1, '\0'), erro_e_fim},
      {"half a request", quase, erro_e_fim},
      {"a term without its full stop", "hastalavista", erro_e_fim},
      {"only NUL bytes", std::string(5, '\0'), {"eof.\n"}},
      {"wrong board shapes",
       "servidor_marca([[0,0],[0]],1,1).\nservidor_jogada_valida([[9]],[[9]],2,1,1,1,0).\n"
       "servidor_pontuacao([[0,0,0]],0).\n",
       {"invalido.\n", "servidor_jogada_valida_erro.\n", "invalido.\n", "eof.\n"}},
      {"a new game of the wrong arity", "servidor_inicializa(1,1,9,9).\n", {"invalido.\n", "eof.\n"}},
  };
  for (const Caso& k : casos) {
    Cliente c;
    ASSERT_TRUE(c.liga()) << k.nome;
    ASSERT_TRUE(c.envia_bytes(k.bytes)) << k.nome;
    c.fecha_escrita();
    EXPECT_EQ(c.respostas_ate_fechar(), k.respostas) << k.nome;
  }
  // Peers that hang up while their reply is written.
  for (bool reset : {false, true}) {
    Cliente c;
    ASSERT_TRUE(c.liga());
    ASSERT_TRUE(c.envia(pedido("servidor_jogadas_validas", {vazio(19), vazio(19), "1"})));
    c.fecha(reset);
  }
  Cliente c;
  liga(c);
  // The score has to match the prepared game, which proves both that the server still answers and
  // that no case above changed its state.
  EXPECT_EQ(c.pede(pedido("servidor_pontuacao", {vazio(9), "0"})), pontuacao_do_jogo());
}

TEST_F(Servidor, AThousandConnectionsInARow) {
  {
    Cliente c;
    liga(c);
    prepara_jogo(c);
  }
  // Each client waits for the server to close before the next one connects, so this tests
  // repetition and not load. Anything the server kept per connection, such as an open descriptor,
  // would add up over the rounds.
  for (int i = 0; i < 1000; ++i) {
    Cliente c;
    ASSERT_TRUE(c.liga()) << i;
    c.fecha_escrita();
    ASSERT_EQ(c.respostas_ate_fechar(), std::vector<std::string>{"eof.\n"}) << i;
  }
  Cliente c;
  ASSERT_TRUE(c.liga());
  EXPECT_EQ(c.pede(pedido("servidor_pontuacao", {vazio(9), "0"})), pontuacao_do_jogo());
}

TEST(ServidorFim, SignalsEndTheServerWithExitZero) {
  struct Caso {
    int sinal;
    bool com_cliente;
    std::string a_meio;  // a request the client leaves unfinished
  };
  // Half a request of 600 kB: the signal comes while the server reads it.
  const std::string meio = "servidor_pede_jogada([],[[" + std::string(600000, '0');
  for (const Caso& k : {Caso{SIGTERM, false, ""}, Caso{SIGINT, false, ""}, Caso{SIGTERM, true, ""},
                        Caso{SIGINT, true, meio}}) {
    // Each case needs a fresh process, since the signal ends it; that is why these tests don't use
    // the fixture.
    ServidorReal servidor;
    ASSERT_TRUE(servidor.espera(kEscuta)) << consola(servidor);
    Cliente c;
    if (k.com_cliente) {
      ASSERT_TRUE(c.liga());
      ASSERT_TRUE(servidor.espera(kAceite));
      ASSERT_EQ(c.pede("servidor_inicializa(1,1,9)"), "servidor_inicializa_ok.\n");
      // Reads the console up to this reply, so that resto below holds only what is printed after
      // the signal. For the case with an empty a_meio the next call sends nothing and succeeds.
      ASSERT_TRUE(servidor.espera("Enviado: servidor_inicializa_ok"));
      ASSERT_TRUE(c.envia_bytes(k.a_meio));
    }
    servidor.sinal(k.sinal);
    EXPECT_EQ(servidor.saida(), 0) << k.sinal;
    std::vector<std::string> resto;
    while (auto l = servidor.linha(1000)) resto.push_back(*l);
    std::vector<std::string> esperadas = {"A terminar servidor..."};
    // A connected client is let go first, so its disconnect line comes before the closing line.
    if (k.com_cliente) esperadas.insert(esperadas.begin(), kDesligado);
    EXPECT_EQ(resto, esperadas) << k.sinal;
    if (k.com_cliente) {
      // The unfinished request gets no answer, not even an error reply. A reset caused by data the
      // server left unread counts as closed too, so the list is empty either way.
      EXPECT_EQ(c.respostas_ate_fechar(), std::vector<std::string>{});
    }
  }
}

TEST(ServidorFim, AClosedConsoleDoesNotEndTheServer) {
  ServidorReal servidor({}, /*sem_consola=*/true);
  ASSERT_TRUE(servidor.arrancou());
  Cliente c;
  // There is no console to wait on for the listening line, so the retries in liga cover the
  // startup time. Every line the server prints meets a closed pipe, and it must still answer and
  // end with 0.
  ASSERT_TRUE(c.liga());
  EXPECT_EQ(c.pede("servidor_inicializa(1,1,9)"), "servidor_inicializa_ok.\n");
  EXPECT_EQ(c.pede("hastalavista"), "baby.\n");
  servidor.sinal(SIGTERM);
  EXPECT_EQ(servidor.saida(), 0);
}

TEST(ServidorFim, PortInUseEndsWithAMessageAndAnErrorCode) {
  int ocupante = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(ocupante, 0);
  int sim = 1;
  // Lets this bind succeed even if connections from earlier tests still linger on the port. The
  // listening socket then keeps the address taken when the server tries to bind it.
  setsockopt(ocupante, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(kPortaServidor);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(ocupante, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(ocupante, 1), 0);

  ServidorReal servidor;
  // The exit is awaited while the port is still held; closing earlier could let the server bind
  // after all. The close comes before the check, so a failure doesn't leave the port occupied for
  // later tests.
  auto saida = servidor.saida();
  close(ocupante);
  ASSERT_TRUE(saida);
  EXPECT_NE(*saida, 0);
  std::vector<std::string> linhas;
  while (auto l = servidor.linha(1000)) linhas.push_back(*l);
  EXPECT_EQ(linhas, (std::vector<std::string>{"A arrancar servidor...",
                                              "Não foi possível associar o socket a 127.0.0.1:60001",
                                              "A terminar servidor..."}));
}

}  // namespace
}  // namespace korvo::teste
