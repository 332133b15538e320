// The dispatcher fed with request text as a client sends it; replies are
// compared in their quoted form, the bytes the client receives.

#include "server/net/dispatcher.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "server/rules/store.h"
#include "tests/net/request_support.h"
#include "wire/term_reader.h"
#include "wire/term_writer.h"

namespace korvo {
namespace {

using teste::bt;
using teste::pedido;
using teste::vazio;

// Each test gets its own store, generator and trace, and the requests inside one test share them.
// A test can therefore build up a game with several requests and then look into the store
// directly, besides comparing replies.
class Dispatcher : public ::testing::Test {
 protected:
  // Takes the same path as a client's request: the text gets its closing full stop, is read as one
  // term, dispatched and written back quoted. A text that cannot be read fails the test here,
  // before the reply is compared.
  std::string responde(const std::string& texto) {
    wire::StringSource fonte(texto + ".\n");
    wire::TermReader leitor(fonte);
    wire::ReadResult r = leitor.read();
    EXPECT_TRUE(r.ok) << texto << ": " << r.message;
    return wire::writeQuoted(servidor_leitura(r.term, armazem, aleatorio, traco));
  }
  // The arguments are black's level, white's level and the size, in that order. A failed ASSERT
  // leaves only this helper, so the calling test would still run on.
  void novo_jogo(const std::string& lb_lw_n) {
    ASSERT_EQ(responde("servidor_inicializa(" + lb_lw_n + ")"), "servidor_inicializa_ok");
  }
  // Counts are compared as text because they may be longer than a built-in integer holds. An entry
  // that was never stored reads "absent", which keeps it apart from a stored 0.
  std::string capturas(int p) {
    auto c = armazem.capturas(p);
    return c ? (c->e_inteiro() ? c->digitos() : std::to_string(c->como_double())) : "absent";
  }
  std::string ultima(int p) {
    auto u = armazem.ultima_jogada(p);
    return u ? std::to_string(*u) : "absent";
  }

  Armazem armazem;
  Aleatorio aleatorio;
  // Receives what the dispatcher prints about the computer's moves; several tests check that a
  // refused request leaves it empty.
  std::ostringstream traco;
};

constexpr const char* kOk = "servidor_inicializa_ok";
constexpr const char* kErro = "servidor_inicializa_erro";
constexpr const char* kJogadaErro = "servidor_jogada_valida_erro";

TEST_F(Dispatcher, NewGameAcceptsLevelsOneToSixAndPositiveSizesUpToTwentyFive) {
  struct Caso {
    const char* args;
    const char* resposta;
  };
  // Levels and sizes are compared by value, so 3.0 and 9.0 pass as numbers while the quoted atom
  // '2' does not. A size need not be whole: 0.5 is above 0 and accepted, 25.0 is the last accepted
  // one, and 25.5 is already refused.
  const Caso casos[] = {
      {"1,6,19", kOk},
      {"0,3,9", kErro},
      {"3,7,9", kErro},
      {"3,3,0", kErro},
      {"3,3,-9", kErro},
      {"3,3,x", kErro},
      {"3,3,[]", kErro},
      {"3,3,9.0", kOk},
      {"3.0,6.0,9", kOk},
      {"6.5,3,9", kErro},
      {"a,3,9", kErro},
      {"3,'2',9", kErro},
      {"3,3,25", kOk},
      {"3,3,25.0", kOk},
      {"3,3,0.5", kOk},
      // Larger boards would make a request's time and memory unbounded.
      {"3,3,25.5", kErro},
      {"3,3,26", kErro},
      {"3,3,1.0e308", kErro},
      {"3,3,123456789012345678901234567890", kErro},
      {"3,123456789012345678901234567890,9", kErro},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(responde(std::string("servidor_inicializa(") + c.args + ")"), c.resposta) << c.args;
}

TEST_F(Dispatcher, NewGameStoresSizeLevelsCountsAndLastMoves) {
  novo_jogo("2,5,9.0");
  ASSERT_TRUE(armazem.dimensao());
  EXPECT_FALSE(armazem.dimensao()->e_inteiro());  // the float size is kept as sent
  EXPECT_EQ(armazem.dimensao()->como_double(), 9.0);
  // The first argument, 2, is black's level and the second, 5, is white's, although white's colour
  // number, 1, is the lower one.
  EXPECT_EQ(armazem.nivel(kPreto), Numero::inteiro(2));
  EXPECT_EQ(armazem.nivel(kBranco), Numero::inteiro(5));
  EXPECT_EQ(capturas(kBranco), "0");
  EXPECT_EQ(capturas(kPreto), "0");
  // A new game sets both last moves to 1, the kind of an ordinary play, so neither side counts as
  // having passed.
  EXPECT_EQ(ultima(kBranco), "1");
  EXPECT_EQ(ultima(kPreto), "1");
}

TEST_F(Dispatcher, RefusedNewGameKeepsWhatItsEarlierStepsDid) {
  novo_jogo("3,3,9");
  // This pass by white leaves a count of 4 and a last move of 2. Both differ from the 0 and 1 of a
  // new game, so the checks below can tell kept entries from reset ones.
  ASSERT_EQ(responde(pedido("servidor_jogada_valida", {"x", vazio(9), "1", "y", "z", "2", "4"})),
            "servidor_jogada_valida(" + vazio(9) + ",[])");

  // A bad size: size and levels removed, last game's counts kept.
  EXPECT_EQ(responde("servidor_inicializa(3,3,0)"), kErro);
  EXPECT_FALSE(armazem.dimensao());
  EXPECT_FALSE(armazem.nivel(kPreto));
  EXPECT_EQ(capturas(kBranco), "4");
  EXPECT_EQ(ultima(kBranco), "2");

  // A bad level: the new size is already stored, the levels are gone.
  EXPECT_EQ(responde("servidor_inicializa(3,7,13)"), kErro);
  // The size is replaced before the levels are looked at, so 13 stays although the request is
  // refused.
  EXPECT_EQ(armazem.dimensao(), Numero::inteiro(13));
  EXPECT_FALSE(armazem.nivel(kBranco));
  EXPECT_EQ(capturas(kBranco), "4");
  // Size and counts without levels: the computer cannot choose.
  EXPECT_EQ(responde(pedido("servidor_pede_jogada", {vazio(13), vazio(13), "2"})), "invalido");
  // The refused request must not have printed the heading that goes before a computer's move.
  EXPECT_EQ(traco.str(), "");

  // Black's level is checked before white's: a bad black level stops first.
  EXPECT_EQ(responde("servidor_inicializa(x,y,11)"), kErro);
  EXPECT_EQ(armazem.dimensao(), Numero::inteiro(11));

  // A size past the largest board is a bad size.
  EXPECT_EQ(responde("servidor_inicializa(3,3,26)"), kErro);
  // The 11 stored by the previous refused request is gone too: a bad size removes the entry
  // instead of leaving the old one.
  EXPECT_FALSE(armazem.dimensao());
  EXPECT_EQ(capturas(kBranco), "4");
}

TEST_F(Dispatcher, ControlWordsAndUnknownRequests) {
  struct Caso {
    std::string pedido;
    const char* resposta;
  };
  // A request is recognised by its name together with its number of arguments. A known name with
  // too few or too many is answered invalido, not with that request's own error reply, and quotes
  // around the name make no difference.
  const Caso casos[] = {
      {"hastalavista", "baby"},
      {"end_of_file", "eof"},
      {"hastalavist", "invalido"},
      {"hastalavista(1)", "invalido"},
      {"servidor_inicializa(3,3)", "invalido"},
      {"servidor_inicializa(3,3,9,9)", "invalido"},
      {"servidor_inicializa", "invalido"},
      {"'servidor_inicializa'(1,1,9)", kOk},
      {"invalido", "invalido"},
      {"42", "invalido"},
      {"X", "invalido"},
      {"[hastalavista]", "invalido"},
      {pedido("servidor_marca", {vazio(3), "1"}), "invalido"},
      {pedido("servidor_pontuacao", {vazio(3)}), "invalido"},
      {pedido("servidor_jogada_valida", {vazio(3), vazio(3), "1", "1", "1", "1"}), "invalido"},
      {pedido("servidor_pede_jogada", {vazio(3), vazio(3)}), "invalido"},
  };
  for (const Caso& c : casos) EXPECT_EQ(responde(c.pedido), c.resposta) << c.pedido;
}

TEST_F(Dispatcher, PassAnswersTheCurrentBoardAndStoresKindAndSentCount) {
  const std::string cur = bt(R"(
    + X +
    + O +
    + + +)");
  // No new game yet: a pass needs no stored entry, and neither Prev nor the
  // point is read.
  EXPECT_EQ(responde(pedido("servidor_jogada_valida", {"foo", cur, "1", "bar", "_", "2", "5"})),
            "servidor_jogada_valida(" + cur + ",[])");
  // Colour 1 is white and colour 2 is black, so this pass writes white's entries. The count is
  // stored exactly as the client sent it.
  EXPECT_EQ(capturas(kBranco), "5");
  EXPECT_EQ(ultima(kBranco), "2");
  // A pass creates entries for its own colour only; black has none until it moves or a new game
  // starts.
  EXPECT_EQ(capturas(kPreto), "absent");

  // A resignation is recorded the same way.
  EXPECT_EQ(responde(pedido("servidor_jogada_valida", {cur, cur, "2", "0", "0", "3", "7"})),
            "servidor_jogada_valida(" + cur + ",[])");
  EXPECT_EQ(ultima(kPreto), "3");
  EXPECT_EQ(capturas(kPreto), "7");
}

TEST_F(Dispatcher, MoveCountsItsCapturesIntoTheMoversCount) {
  novo_jogo("1,1,5");
  // Gives white a count of 6 and a last move of 2, values that would show up if black's move below
  // wrote to the wrong colour.
  ASSERT_EQ(responde(pedido("servidor_jogada_valida", {vazio(5), vazio(5), "1", "0", "0", "2", "6"})),
            "servidor_jogada_valida(" + vazio(5) + ",[])");
  // The white stone at column 2, row 1 has its last liberty at column 1, row 1, where black is
  // about to play.
  const std::string cur = bt(R"(
    + O X + +
    + X + + +
    + + + + +
    + + + + +
    + + + + +)");
  const std::string novo = bt(R"(
    X + X + +
    + X + + +
    + + + + +
    + + + + +
    + + + + +)");
  EXPECT_EQ(responde(pedido("servidor_jogada_valida", {vazio(5), cur, "2", "1", "1", "1", "4"})),
            "servidor_jogada_valida(" + novo + ",[[2,1]])");
  // The new count is the one sent plus the stones taken, 4 + 1 = 5. The stored 0 plays no part;
  // adding to it would have given 1.
  EXPECT_EQ(capturas(kPreto), "5");
  EXPECT_EQ(ultima(kPreto), "1");
  // White's entries are not touched.
  EXPECT_EQ(capturas(kBranco), "6");
  EXPECT_EQ(ultima(kBranco), "2");
}

TEST_F(Dispatcher, CountKeepsAllItsDigits) {
  novo_jogo("1,1,3");
  const std::string cur = bt(R"(
    O X +
    X + +
    + + +)");
  // The count has 30 digits, more than 64 bits can hold, and the move at column 3, row 3 takes
  // nothing, so it must come back digit for digit.
  EXPECT_EQ(responde(pedido("servidor_jogada_valida",
                            {vazio(3), cur, "2", "3", "3", "1", "123456789012345678901234567890"})),
            "servidor_jogada_valida(" + bt(R"(
    O X +
    X + +
    + + X)") + ",[])");
  EXPECT_EQ(capturas(kPreto), "123456789012345678901234567890");
}

TEST_F(Dispatcher, RefusedMoveChangesNothing) {
  novo_jogo("1,1,3");
  const std::string cur = bt(R"(
    + O +
    + + +
    + + +)");
  // Sets black's count to 3 and its last move to 2. The requests below send 9 as the count, or
  // something that is no integer, so a refused move that still wrote to the store would be
  // noticed.
  ASSERT_EQ(responde(pedido("servidor_jogada_valida", {vazio(3), vazio(3), "2", "0", "0", "2", "3"})),
            "servidor_jogada_valida(" + vazio(3) + ",[])");
  // The long numbers catch values cut to a machine word: 4294967298 is 2^32 + 2 and would turn
  // into colour 2 in 32 bits, while 18446744073709551617 is 2^64 + 1 and would turn into kind 1 in
  // 64 bits. The pass requests with a broken current board, colour or count show that a pass still
  // has these three checked, though it ignores the previous board and the point.
  const std::string pedidos[] = {
      // An occupied point, then a point outside the board.
      pedido("servidor_jogada_valida", {vazio(3), cur, "2", "2", "1", "1", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), cur, "2", "4", "1", "1", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), cur, "2", "99999999999999999999999", "1", "1", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), cur, "2", "-99999999999999999999999", "1", "1", "9"}),
      // Kinds other than 1, 2, 3, and a colour other than 1, 2.
      pedido("servidor_jogada_valida", {vazio(3), cur, "2", "1", "1", "0", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), cur, "2", "1", "1", "18446744073709551617", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), cur, "3", "1", "1", "2", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), cur, "4294967298", "1", "1", "2", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), cur, "18446744073709551618", "1", "1", "1", "9"}),
      // Arguments of the wrong type.
      pedido("servidor_jogada_valida", {"foo", cur, "2", "1", "1", "1", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), "[[0,0],[0]]", "2", "1", "1", "2", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), "[[0,0],[0,6]]", "2", "1", "1", "2", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), "[[0,0],[0,-1]]", "2", "1", "1", "2", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), "[[0,0],[0,1.0]]", "2", "1", "1", "2", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), "[[0,0],[0,a]]", "2", "1", "1", "2", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), "[[0,0],0]", "2", "1", "1", "2", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), "[0]", "2", "1", "1", "2", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), "f([0])", "2", "1", "1", "2", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), cur, "b", "1", "1", "2", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), cur, "2.0", "1", "1", "2", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), cur, "2", "1.0", "1", "1", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), cur, "2", "1", "'1'", "1", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), cur, "2", "1", "1", "2.0", "9"}),
      pedido("servidor_jogada_valida", {vazio(3), cur, "2", "1", "1", "1", "9.0"}),
      pedido("servidor_jogada_valida", {vazio(3), cur, "2", "1", "1", "2", "M"}),
  };
  // The store is checked after every request, so a failure names the request that caused the
  // change.
  for (const std::string& p : pedidos) {
    EXPECT_EQ(responde(p), kJogadaErro) << p;
    EXPECT_EQ(capturas(kPreto), "3") << p;
    EXPECT_EQ(ultima(kPreto), "2") << p;
  }
  // White still has what the new game gave it: 0 captures and last move 1.
  EXPECT_EQ(capturas(kBranco), "0");
  EXPECT_EQ(ultima(kBranco), "1");
}

TEST_F(Dispatcher, BoardsPastTheLargestSideGetTheErrorReply) {
  novo_jogo("1,1,25");
  const std::string b25 = vazio(25), b26 = vazio(26);
  // The same oversized board gets a different answer depending on the request: a move has its own
  // error reply, the others share invalido.
  const std::pair<std::string, std::string> casos[] = {
      // A pass reads only the current board, and it too must fit.
      {pedido("servidor_jogada_valida", {b26, b26, "2", "0", "0", "2", "4"}), kJogadaErro},
      {pedido("servidor_jogada_valida", {b25, b26, "2", "1", "1", "1", "4"}), kJogadaErro},
      {pedido("servidor_jogada_valida", {b26, b25, "2", "1", "1", "1", "4"}), kJogadaErro},
      {pedido("servidor_pede_jogada", {b25, b26, "2"}), "invalido"},
      {pedido("servidor_pede_jogada", {b26, b25, "2"}), "invalido"},
      {pedido("servidor_jogadas_validas", {b25, b26, "2"}), "invalido"},
      {pedido("servidor_marca", {b26, "1", "1"}), "invalido"},
      {pedido("servidor_pontuacao", {b26, "0"}), "invalido"},
  };
  for (const auto& [p, r] : casos) {
    EXPECT_EQ(responde(p), r) << p.substr(0, 40);
    EXPECT_EQ(capturas(kPreto), "0");
    EXPECT_EQ(ultima(kPreto), "1");
  }
  // The largest board is played on.
  EXPECT_EQ(responde(pedido("servidor_pede_jogada", {b25, b25, "2"})), "servidor_pede_jogada(25,25,1)");
  // Only the first 24 characters are compared, enough to reach the opening bracket of the board.
  // The error reply has an underscore where the first parenthesis stands here, so it cannot match.
  EXPECT_EQ(responde(pedido("servidor_jogada_valida", {b25, b25, "2", "25", "25", "1", "4"})).substr(0, 24),
            "servidor_jogada_valida([");
  // The move captures nothing, so the stored count is the 4 that was sent. The refused requests
  // above sent 4 as well and left the count at 0.
  EXPECT_EQ(capturas(kPreto), "4");
}

TEST_F(Dispatcher, EmptyListIsTheEmptyBoard) {
  EXPECT_EQ(responde(pedido("servidor_jogada_valida", {"[]", "[]", "1", "1", "1", "2", "0"})),
            "servidor_jogada_valida([],[])");
  novo_jogo("1,1,9");
  // A pass needs no point, but a play does, and the empty board has none even at 1,1.
  EXPECT_EQ(responde(pedido("servidor_jogada_valida", {"[]", "[]", "1", "1", "1", "1", "0"})), kJogadaErro);
  // Having no legal point is a valid answer, an empty list, and not an error.
  EXPECT_EQ(responde(pedido("servidor_jogadas_validas", {"[]", "[]", "1"})), "servidor_jogadas_validas([])");
}

TEST_F(Dispatcher, RequestsThatNeedAGameBeforeAnyNewGame) {
  const std::string b = vazio(3);
  EXPECT_EQ(responde(pedido("servidor_jogada_valida", {b, b, "2", "1", "1", "1", "0"})), kJogadaErro);
  EXPECT_EQ(responde(pedido("servidor_pede_jogada", {b, b, "2"})), "invalido");
  EXPECT_EQ(responde(pedido("servidor_jogadas_validas", {b, b, "2"})), "invalido");
  EXPECT_EQ(responde(pedido("servidor_marca", {b, "1", "1"})), "invalido");
  EXPECT_EQ(responde(pedido("servidor_pontuacao", {b, "0"})), "invalido");
  EXPECT_EQ(traco.str(), "");

  // A refused new game leaves levels absent: the computer cannot move.
  EXPECT_EQ(responde("servidor_inicializa(9,9,3)"), kErro);
  EXPECT_EQ(responde(pedido("servidor_pede_jogada", {b, b, "2"})), "invalido");
  // The levels were refused but the size 3 had already been stored, and listing points needs no
  // level. Points are column then row, starting from the last row and going backwards along each
  // one.
  EXPECT_EQ(responde(pedido("servidor_jogadas_validas", {b, b, "2"})),
            "servidor_jogadas_validas([[3,3],[2,3],[1,3],[3,2],[2,2],[1,2],[3,1],[2,1],[1,1]])");
}

TEST_F(Dispatcher, PassCheckNeedsNoBoardSize) {
  // Passes need no new game, and the pass check reads only last moves and
  // counts; looking for a point would need the size.
  const std::string b = vazio(3);
  // The two passes leave white with 5 captures and black with 3, both with last move 2, and still
  // no size or levels in the store.
  ASSERT_EQ(responde(pedido("servidor_jogada_valida", {"x", b, "1", "0", "0", "2", "5"})),
            "servidor_jogada_valida(" + b + ",[])");
  ASSERT_EQ(responde(pedido("servidor_jogada_valida", {"x", b, "2", "0", "0", "2", "3"})),
            "servidor_jogada_valida(" + b + ",[])");
  // White has just passed, but black is behind by 3 to 5, so the pass check does not settle the
  // answer and the search for a point fails without a size.
  EXPECT_EQ(responde(pedido("servidor_pede_jogada", {b, b, "2"})), "invalido");
  EXPECT_EQ(traco.str(), "");
  // For white the same check succeeds, since black passed and white leads 5 to 3, so the answer
  // comes before the size is needed.
  EXPECT_EQ(responde(pedido("servidor_pede_jogada", {b, b, "1"})), "servidor_pede_jogada(_1,_2,2)");
  EXPECT_EQ(traco.str(), "ColunaLinha: \nPASSAR\n\n");
}

TEST_F(Dispatcher, ComputerMoveIsAnsweredNotApplied) {
  novo_jogo("1,1,5");
  EXPECT_EQ(responde(pedido("servidor_pede_jogada", {vazio(5), vazio(5), "2"})),
            "servidor_pede_jogada(5,5,1)");
  // The trace names the point by letter and number: column 5, row 5 is E5.
  EXPECT_EQ(traco.str(), "ColunaLinha: \nE5\n");
  EXPECT_EQ(ultima(kPreto), "1");
  // The client has to send the chosen move back as servidor_jogada_valida before the store records
  // it.
  EXPECT_EQ(capturas(kPreto), "0");
}

TEST_F(Dispatcher, ComputerPassesWithVariablesForThePoint) {
  novo_jogo("1,1,5");
  // White leads 5 to 3 in captures and black has just passed.
  ASSERT_EQ(responde(pedido("servidor_jogada_valida", {vazio(5), vazio(5), "1", "0", "0", "2", "5"})),
            "servidor_jogada_valida(" + vazio(5) + ",[])");
  ASSERT_EQ(responde(pedido("servidor_jogada_valida", {vazio(5), vazio(5), "2", "0", "0", "2", "3"})),
            "servidor_jogada_valida(" + vazio(5) + ",[])");
  // A pass has no point, so the first two arguments are two distinct unbound variables, written _1
  // and _2, and the kind is 2.
  EXPECT_EQ(responde(pedido("servidor_pede_jogada", {vazio(5), vazio(5), "1"})),
            "servidor_pede_jogada(_1,_2,2)");
  EXPECT_EQ(traco.str(), "ColunaLinha: \nPASSAR\n\n");
}

TEST_F(Dispatcher, ComputerMoveWithBadArguments) {
  novo_jogo("1,1,5");
  const std::string b = vazio(5);
  // The colour must be exactly the integer 1 or 2: 2.0 is refused although levels may be floats,
  // and 4294967298 is 2^32 + 2, which would pass for black if cut to 32 bits. The last board has
  // two rows of one cell and is not square.
  const std::string pedidos[] = {
      pedido("servidor_pede_jogada", {b, b, "3"}),
      pedido("servidor_pede_jogada", {b, b, "0"}),
      pedido("servidor_pede_jogada", {b, b, "4294967298"}),
      pedido("servidor_pede_jogada", {b, b, "2.0"}),
      pedido("servidor_pede_jogada", {"x", b, "2"}),
      pedido("servidor_pede_jogada", {b, "[[1],[1]]", "2"}),
  };
  for (const std::string& p : pedidos) EXPECT_EQ(responde(p), "invalido") << p;
  EXPECT_EQ(traco.str(), "");
}

TEST_F(Dispatcher, LegalPointsInReverseScanOrder) {
  novo_jogo("1,1,2");
  const std::string cur = bt(R"(
    + X
    + +)");
  // Black's stone is at column 2, row 1, so that point is missing from the list and the other
  // three remain.
  EXPECT_EQ(responde(pedido("servidor_jogadas_validas", {vazio(2), cur, "1"})),
            "servidor_jogadas_validas([[2,2],[1,2],[1,1]])");
  // An unknown colour is no error here, unlike in servidor_pede_jogada: it simply has no legal
  // points. The next request sends 2^32 + 1, which must not be taken for white.
  EXPECT_EQ(responde(pedido("servidor_jogadas_validas", {vazio(2), cur, "7"})),
            "servidor_jogadas_validas([])");
  EXPECT_EQ(responde(pedido("servidor_jogadas_validas", {vazio(2), cur, "4294967297"})),
            "servidor_jogadas_validas([])");
  EXPECT_EQ(responde(pedido("servidor_jogadas_validas", {vazio(2), "[[0,0],[0,0,0]]", "1"})), "invalido");
}

TEST_F(Dispatcher, MarkingTogglesOneChain) {
  novo_jogo("1,1,3");
  const std::string b = bt(R"(
    O O +
    + X +
    + + .)");
  struct Caso {
    const char* x;
    const char* y;
    std::string resposta;
  };
  // Lower case letters are marked stones. Marking 1,1 takes in both joined white stones and leaves
  // the black one below them alone. An empty point, or one outside the board however large its
  // number, gives the board back unchanged, while the cell written as a full stop at 3,3 is
  // refused.
  const Caso casos[] = {
      {"1", "1", "servidor_marca(" + bt(R"(
         o o +
         + X +
         + + .)") + ")"},
      {"2", "2", "servidor_marca(" + bt(R"(
         O O +
         + x +
         + + .)") + ")"},
      {"3", "1", "servidor_marca(" + b + ")"},
      {"0", "1", "servidor_marca(" + b + ")"},
      {"123456789012345678901234567890", "1", "servidor_marca(" + b + ")"},
      {"3", "3", "invalido"},
      {"a", "1", "invalido"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(responde(pedido("servidor_marca", {b, c.x, c.y})), c.resposta) << c.x << "," << c.y;
}

TEST_F(Dispatcher, ScoreAddsStoredCapturesAndKomiAsSent) {
  novo_jogo("1,1,3");
  // The three black stones are the only ones, so the six empty points all become black's and
  // appear as x in the final board.
  const std::string b = bt(R"(
    + X +
    X X +
    + + +)");
  const std::string final = bt(R"(
    x X x
    X X x
    x x x)");
  EXPECT_EQ(responde(pedido("servidor_pontuacao", {b, "0"})),
            "servidor_pontuacao(" + final + ",0,6,0,0,0,6,0)");
  // After the board come white's total and black's total, then white's captures and black's. White
  // has only the komi, 6.5, and black has its 6 points of territory; the three stones on the board
  // add nothing.
  EXPECT_EQ(responde(pedido("servidor_pontuacao", {b, "6.5"})),
            "servidor_pontuacao(" + final + ",6.5,6,0,0,0,6,0)");
  EXPECT_EQ(responde(pedido("servidor_pontuacao", {b, "-3"})),
            "servidor_pontuacao(" + final + ",-3,6,0,0,0,6,0)");
  EXPECT_EQ(responde(pedido("servidor_pontuacao", {b, "k"})), "invalido");
  EXPECT_EQ(responde(pedido("servidor_pontuacao", {"[[0,0],[0,0],[0,0]]", "0"})), "invalido");

  // The counts come from the store: white's as the client last sent it.
  ASSERT_EQ(responde(pedido("servidor_jogada_valida", {b, b, "1", "0", "0", "2", "3"})),
            "servidor_jogada_valida(" + b + ",[])");
  // White's total is now the komi plus the stored captures, 6.5 + 3 = 9.5, and the 3 also appears
  // as the third number.
  EXPECT_EQ(responde(pedido("servidor_pontuacao", {b, "6.5"})),
            "servidor_pontuacao(" + final + ",9.5,6,3,0,0,6,0)");
}

TEST_F(Dispatcher, ScoreNeedsTheCounts) {
  // A size alone (a new game refused on its levels) is not enough.
  EXPECT_EQ(responde("servidor_inicializa(0,1,3)"), kErro);
  // The refused new game stored the size 3 but no counts. Marking needs only the size, so the next
  // request succeeds on the same store.
  EXPECT_EQ(responde(pedido("servidor_pontuacao", {vazio(3), "0"})), "invalido");
  EXPECT_EQ(responde(pedido("servidor_marca", {vazio(3), "1", "1"})), "servidor_marca(" + vazio(3) + ")");
}

// The socket loop answers into one reply term for the whole run. Whatever
// reply came before, the next must equal a freshly built one, as a term
// and in its bytes.
TEST(DispatcherReusedReply, EqualsFreshRepliesWhateverCameBefore) {
  const std::string cur = bt(R"(
    + O X + +
    + X + + +
    + + + + .
    + + + + +
    + + + + +)");
  const std::string b5 = vazio(5);
  // The order matters. White's 30-digit count puts long integers in the scores, with short ones
  // before and after them, and it also makes white pass after black's pass, which brings variables
  // into the reused term. Boards, point lists, plain atoms and refusals follow one another for the
  // same reason.
  const std::string sequencia[] = {
      "servidor_inicializa(1,1,5)",
      pedido("servidor_jogada_valida", {b5, b5, "1", "0", "0", "2", "123456789012345678901234567890"}),
      pedido("servidor_jogada_valida", {b5, cur, "2", "1", "1", "1", "0"}),
      pedido("servidor_pede_jogada", {b5, cur, "2"}),
      pedido("servidor_jogada_valida", {b5, b5, "2", "0", "0", "2", "1"}),
      pedido("servidor_pede_jogada", {b5, b5, "1"}),
      pedido("servidor_pontuacao", {cur, "6.5"}),
      pedido("servidor_pontuacao", {cur, "0"}),
      // Short integers where the score's long ones stood.
      pedido("servidor_pede_jogada", {b5, cur, "2"}),
      pedido("servidor_pontuacao", {cur, "6.5"}),
      pedido("servidor_pede_jogada", {b5, cur, "2"}),
      pedido("servidor_marca", {cur, "2", "1"}),
      pedido("servidor_marca", {cur, "5", "3"}),
      pedido("servidor_jogadas_validas", {b5, cur, "1"}),
      pedido("servidor_jogada_valida", {"[]", "[]", "1", "0", "0", "2", "0"}),
      "hastalavista",
      pedido("servidor_jogada_valida", {b5, cur, "2", "1", "1", "1", "0"}),
      pedido("servidor_jogada_valida", {b5, bt("+ +\n+ +"), "2", "1", "1", "1", "0"}),
  };
  // Every request is handled twice, so each side has its own store and generator; with shared ones
  // the first handling would change what the second one sees.
  Armazem armazem_novo, armazem_reusado;
  Aleatorio aleatorio_novo, aleatorio_reusado;
  std::ostringstream traco;
  // Declared outside both loops, so it still holds the previous reply when the next one is written
  // into it.
  wire::Term reusada;
  // Twice round, so that every reply follows every other kind once.
  for (int volta = 0; volta < 2; ++volta) {
    for (const std::string& texto : sequencia) {
      wire::StringSource fonte(texto + ".");
      wire::TermReader leitor(fonte);
      wire::ReadResult r = leitor.read();
      ASSERT_TRUE(r.ok) << texto;
      wire::Term nova = servidor_leitura(r.term, armazem_novo, aleatorio_novo, traco);
      servidor_leitura(r.term, armazem_reusado, aleatorio_reusado, traco, reusada);
      EXPECT_EQ(wire::writeQuoted(reusada), wire::writeQuoted(nova)) << texto;
      EXPECT_TRUE(reusada == nova) << texto;
    }
  }
}

}  // namespace
}  // namespace korvo
