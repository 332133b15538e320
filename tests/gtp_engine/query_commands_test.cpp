// The commands front ends know from GNU Go, in GNU Go's reply forms, and
// the failures bad arguments get while the session goes on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/gtp/session.h"

namespace korvo::gtp_motor {
namespace {

// Feeds command lines straight to a Sessao, with no process or pipe, and compares each whole
// reply, including its spaces and closing blank line. Most tests are scripts of command and reply
// run by confere on a single session, so every line depends on the board, komi, level and history
// left by the lines before it. Inserting or moving a line can therefore change later replies. The
// last test drives its own session, because it has to fill the move history to its limit.
struct Troca {
  const char* comando;
  const char* resposta;
};

// A mismatch does not stop the script, so one wrong reply early on can cause more failures further
// down. The closing check means that no script may contain a command that ends the session.
void confere(const char* nome, const std::vector<Troca>& trocas, int nivel = 6) {
  Sessao s(nivel, Aleatorio());
  for (const Troca& t : trocas) EXPECT_EQ(s.responde(t.comando), t.resposta) << nome << ": " << t.comando;
  EXPECT_FALSE(s.terminou()) << nome;
}

// Each refusal has its own cause: F1 lies outside a 5 x 5 board, the twenty-digit level does not
// fit an integer, 1e40 is beyond a float, and hexadecimal and inf are not accepted as komi. The
// last three queries show that the stone on C3 and the komi of 6.5 survived all of them.
TEST(QueryCommands, BadArgumentsFailAndTheGameStays) {
  confere("bad", {
                     {"boardsize 5", "=\n\n"},
                     {"play b c3", "=\n\n"},
                     {"list_stones", "? invalid color\n\n"},
                     {"list_stones x", "? invalid color\n\n"},
                     {"list_stones b w", "? invalid color\n\n"},
                     {"captures", "? invalid color\n\n"},
                     {"captures red", "? invalid color\n\n"},
                     {"is_legal b", "? invalid color or coordinate\n\n"},
                     {"is_legal x c3", "? invalid color or coordinate\n\n"},
                     {"is_legal b f1", "? invalid color or coordinate\n\n"},
                     {"is_legal b c3 c4", "? invalid color or coordinate\n\n"},
                     {"all_legal", "? invalid color\n\n"},
                     {"all_legal blue", "? invalid color\n\n"},
                     {"countlib", "? invalid coordinate\n\n"},
                     {"countlib z1", "? invalid coordinate\n\n"},
                     {"countlib pass", "? invalid coordinate\n\n"},
                     {"countlib a1", "? vertex must not be empty\n\n"},
                     {"level", "? level not an integer\n\n"},
                     {"level x", "? level not an integer\n\n"},
                     {"level 1.5", "? level not an integer\n\n"},
                     {"level 99999999999999999999", "? level not an integer\n\n"},
                     {"komi 1e40", "? syntax error\n\n"},
                     {"komi 0x10", "? syntax error\n\n"},
                     {"komi inf", "? syntax error\n\n"},
                     // The game is as it was.
                     {"list_stones black", "= C3\n\n"},
                     {"countlib C3", "= 4\n\n"},
                     {"get_komi", "=  6.5\n\n"},
                 });
}

// Before the ko, Black's C3 has White on C4, D3 and C2, leaving B3 as its one liberty. White B3
// takes it, and Black retaking at C3 would restore the previous position, so it is refused, while
// White may fill C3. That leaves 17 points for Black: 25 less 7 stones and the ko point. Points
// are listed from the top row down, left to right, and the history newest first. Undo must give
// back the prisoner as well as the stone.
TEST(QueryCommands, ListsCountsAndLegality) {
  confere("lists", {
                       {"boardsize 5", "=\n\n"},
                       {"query_boardsize", "= 5\n\n"},
                       {"all_legal b",
                        "= A5 B5 C5 D5 E5 A4 B4 C4 D4 E4 A3 B3 C3 D3 E3 A2 B2 C2 D2 E2 A1 B1 C1 D1 E1\n\n"},
                       // A ko: White takes B3, Black may not take back at C3 at once.
                       {"play b b4", "=\n\n"},
                       {"play b a3", "=\n\n"},
                       {"play b b2", "=\n\n"},
                       {"play w c4", "=\n\n"},
                       {"play w d3", "=\n\n"},
                       {"play w c2", "=\n\n"},
                       {"play b c3", "=\n\n"},
                       {"countlib c3", "= 1\n\n"},
                       {"countlib B4", "= 3\n\n"},
                       {"play w b3", "=\n\n"},
                       {"captures white", "= 1\n\n"},
                       {"captures b", "= 0\n\n"},
                       {"is_legal b c3", "= 0\n\n"},
                       {"is_legal w c3", "= 1\n\n"},
                       {"is_legal black b3", "= 0\n\n"},
                       {"is_legal b pass", "= 1\n\n"},
                       // Neither the ko point nor the occupied points; A1 is fine.
                       {"all_legal black", "= A5 B5 C5 D5 E5 A4 D4 E4 E3 A2 D2 E2 A1 B1 C1 D1 E1\n\n"},
                       {"list_stones white", "= C4 B3 D3 C2\n\n"},
                       {"list_stones b", "= B4 A3 B2\n\n"},
                       {"move_history",
                        "= white B3\nblack C3\nwhite C2\nwhite D3\nwhite C4\nblack B2\n"
                        "black A3\nblack B4\n\n"},
                       {"undo", "=\n\n"},
                       {"captures white", "= 0\n\n"},
                       {"play b pass", "=\n\n"},
                       {"move_history",
                        "= black PASS\nblack C3\nwhite C2\nwhite D3\nwhite C4\nblack B2\n"
                        "black A3\nblack B4\n\n"},
                       {"clear_board", "=\n\n"},
                       {"move_history", "=\n\n"},
                       {"list_stones black", "=\n\n"},
                   });
}

// get_komi pads to four characters and keeps at least one decimal, so 5 gives a leading space,
// 10.0 fills the field and -3.25 overflows it; -0 loses its sign. On the empty board the score is
// the komi alone, which also shows that boardsize keeps it. One million is where default stream
// formatting would switch to an exponent. The bounds are seen from White's side, so they turn
// negative when Black leads.
TEST(QueryCommands, KomiReadsEveryFloatAndGetKomiWritesGnuGosForm) {
  confere("komi", {
                      {"get_komi", "=  6.5\n\n"},
                      {"komi +5", "=\n\n"},
                      {"get_komi", "=  5.0\n\n"},
                      {"komi 1e1", "=\n\n"},
                      {"get_komi", "= 10.0\n\n"},
                      {"komi -3.25", "=\n\n"},
                      {"get_komi", "= -3.25\n\n"},
                      {"komi .5", "=\n\n"},
                      {"get_komi", "=  0.5\n\n"},
                      {"komi -0", "=\n\n"},
                      {"get_komi", "=  0.0\n\n"},
                      // Scores stay plain decimals, however large.
                      {"komi 1e6", "=\n\n"},
                      {"get_komi", "= 1000000.0\n\n"},
                      {"boardsize 5", "=\n\n"},
                      {"final_score", "= W+1000000\n\n"},
                      {"estimate_score", "= W+1000000.0 (upper bound: 1000000.0, lower: 1000000.0)\n\n"},
                      {"komi -2.5e7", "=\n\n"},
                      {"final_score", "= B+25000000\n\n"},
                      {"estimate_score", "= B+25000000.0 (upper bound: -25000000.0, lower: -25000000.0)\n\n"},
                      {"komi 0", "=\n\n"},
                      {"final_score", "= 0\n\n"},
                      {"estimate_score", "= W+0.0 (upper bound: 0.0, lower: 0.0)\n\n"},
                  });
}

// Levels below 1 are accepted and here answer like level 1. reg_genmove and the coloured top_moves
// queries play nothing, so J1 stays free and plain top_moves stays empty until genmove; undo
// empties it again. In the second script Black holds three points of a 2 x 2 board, and filling B1
// would be suicide, so genmove passes. That pass enters the history but leaves no hint.
TEST(QueryCommands, LevelTakesAnyWholeNumberAndHandicapIsCounted) {
  confere("level",
          {
              {"boardsize 9", "=\n\n"},
              {"level 0", "=\n\n"},
              // Level 1 takes the last legal point of the scan.
              {"reg_genmove b", "= J1\n\n"},
              {"level -3", "=\n\n"},
              {"reg_genmove b", "= J1\n\n"},
              {"level 10", "=\n\n"},
              {"level 1", "=\n\n"},
              {"top_moves_black", "= J1 1.00\n\n"},
              {"top_moves_white", "= J1 1.00\n\n"},
              {"top_moves", "=\n\n"},
              {"get_handicap", "= 0\n\n"},
              {"set_free_handicap a1 b2 c3", "=\n\n"},
              {"get_handicap", "= 3\n\n"},
              {"genmove w", "= J1\n\n"},
              {"top_moves", "= J1 1.00\n\n"},
              {"undo", "=\n\n"},
              {"top_moves", "=\n\n"},
              {"clear_board", "=\n\n"},
              {"get_handicap", "= 0\n\n"},
          },
          6);
  // No legal point: no hint, and the move is PASS.
  confere("full", {
                      {"boardsize 2", "=\n\n"},
                      {"play b a1", "=\n\n"},
                      {"play b b2", "=\n\n"},
                      {"play b a2", "=\n\n"},
                      {"all_legal b", "=\n\n"},
                      {"top_moves_black", "=\n\n"},
                      {"genmove b", "= PASS\n\n"},
                      {"top_moves", "=\n\n"},
                      {"move_history", "= black PASS\nblack A2\nblack B2\nblack A1\n\n"},
                  });
}

// Passes use up the history without changing the board, and passing repeatedly does not end the
// session.
TEST(QueryCommands, TheHistoryStopsAtItsLimitAndTheSessionGoesOn) {
  Sessao s(1, Aleatorio());
  ASSERT_EQ(s.responde("boardsize 5"), "=\n\n");
  for (size_t i = 0; i < kLancesMaximo; ++i) ASSERT_EQ(s.responde("play b pass"), "=\n\n") << i;
  EXPECT_EQ(s.responde("play b pass"), "? too many moves\n\n");
  // C3 is empty and legal, so only the limit can refuse it; the same move succeeds after the undo.
  EXPECT_EQ(s.responde("play b c3"), "? too many moves\n\n");
  EXPECT_EQ(s.responde("genmove w"), "? too many moves\n\n");
  // The three refused commands must have added nothing.
  EXPECT_EQ(s.partida().lances().size(), kLancesMaximo);
  EXPECT_EQ(s.responde("undo"), "=\n\n");
  EXPECT_EQ(s.responde("play b c3"), "=\n\n");
  EXPECT_EQ(s.responde("clear_board"), "=\n\n");
  // E1 is the last point of the scan on 5 x 5, so clear_board emptied the history but kept the
  // board size.
  EXPECT_EQ(s.responde("genmove w"), "= E1\n\n");
}

}  // namespace
}  // namespace korvo::gtp_motor
