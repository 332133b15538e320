// GTP exchanges with the engine session, line in and reply out, the way
// korvo_gtp's main loop drives it.

#include "server/gtp/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvo::gtp_motor {
namespace {

// Plays scripted GTP conversations against a Sessao and compares every reply byte for byte,
// including the "=" or "?" and the blank line that ends it. Most tests hand a list of exchanges to
// confere, which sends them in order to one new session, so each line acts on the board, komi and
// history left by the lines above it. A refused command is expected to leave that state alone,
// which later lines in the same list often rely on. The tests that need the session itself, for
// its command list or its end, build their own.
struct Troca {
  const char* comando;
  const char* resposta;  // the whole reply, "" for no reply at all
};

// Runs one script on a session of its own, at level 6 unless the caller names another. Scripts
// share nothing, but the lines within one do, so adding, dropping or moving a line can change the
// replies expected further down.
void confere(const char* nome, const std::vector<Troca>& trocas, int nivel = 6) {
  Sessao s(nivel, Aleatorio());
  // EXPECT rather than ASSERT lets the script run on after a mismatch. When several lines fail,
  // look at the first: the later ones may only follow from the state it left.
  for (const Troca& t : trocas) EXPECT_EQ(s.responde(t.comando), t.resposta) << nome << ": " << t.comando;
}

// A leading number is an id and comes back right after the "=" or "?". "-1" is not taken as an id,
// so it is looked up as a command and the error carries no number, while "12" alone is an id with
// no command after it. Control characters are dropped, a tab separates words, and names are
// case-sensitive. A line with nothing left after that gets no reply at all, not even an empty one.
// quit comes last because it ends the session.
TEST(Sessao, ProtocolSyntax) {
  confere("syntax", {
                        {"protocol_version", "= 2\n\n"},
                        {"7 protocol_version", "=7 2\n\n"},
                        {"0 name", "=0 Korvo\n\n"},
                        {"version", "= 1.0\n\n"},
                        {"", ""},
                        {"   \t ", ""},
                        {"# a comment", ""},
                        {"\r", ""},
                        {"3 name # trailing comment\r", "=3 Korvo\n\n"},
                        {"4\tname", "=4 Korvo\n\n"},
                        {"na\x01me", "= Korvo\n\n"},
                        {"Name", "? unknown command\n\n"},
                        {"5 frobnicate", "?5 unknown command\n\n"},
                        {"-1 name", "? unknown command\n\n"},
                        {"12", "?12 unknown command\n\n"},
                        {"9 known_command play", "=9 true\n\n"},
                        {"known_command korvo-level", "= true\n\n"},
                        {"known_command PLAY", "= false\n\n"},
                        {"known_command", "? syntax error\n\n"},
                        {"10 quit", "=10\n\n"},
                    });
}

// Checks the command list from both sides: what comandos() returns must match the replies of
// known_command and list_commands, and the names written out below must be in it.
TEST(Sessao, ListCommandsNamesEveryKnownCommand) {
  Sessao s(6, Aleatorio());
  std::string esperado = "=";
  for (const std::string& n : s.comandos()) {
    // Builds the reply in the GTP form for several lines: the first name follows "= " and each
    // later one a newline. The text equals "=" only before the first name, so that comparison
    // picks the separator.
    esperado += (esperado == "=" ? " " : "\n") + n;
    EXPECT_EQ(s.responde("known_command " + n), "= true\n\n") << n;
  }
  EXPECT_EQ(s.responde("list_commands"), esperado + "\n\n");
  // The loop above takes its names from the session, so it cannot notice a command that is absent
  // from the list. These names are spelled out for that reason.
  for (const char* n : {"protocol_version",
                        "name",
                        "version",
                        "known_command",
                        "list_commands",
                        "quit",
                        "boardsize",
                        "clear_board",
                        "komi",
                        "play",
                        "genmove",
                        "undo",
                        "showboard",
                        "final_score",
                        "final_status_list",
                        "time_settings",
                        "time_left",
                        "fixed_handicap",
                        "set_free_handicap",
                        "reg_genmove",
                        "korvo-level"})
    EXPECT_NE(esperado.find(n), std::string::npos) << n;
}

// Sizes from 2 to 25 are accepted. A minus sign makes a size a syntax error but is fine in a komi.
// Column letters leave out I, so "i5" is refused on 9 x 9 and Z is column 25, which makes Z25 the
// far corner of the largest board. A10 and C2 are well formed but lie off the boards of 9 and 2.
// Colours and vertices are read in either case.
TEST(Sessao, BoardSizeKomiAndPlayErrors) {
  confere("setup", {
                       {"boardsize 1", "? unacceptable size\n\n"},
                       {"boardsize 26", "? unacceptable size\n\n"},
                       {"boardsize 0", "? unacceptable size\n\n"},
                       {"boardsize x", "? syntax error\n\n"},
                       {"boardsize -9", "? syntax error\n\n"},
                       {"boardsize", "? syntax error\n\n"},
                       {"boardsize 9", "=\n\n"},
                       {"komi abc", "? syntax error\n\n"},
                       {"komi", "? syntax error\n\n"},
                       {"komi -3", "=\n\n"},
                       {"komi 6.5", "=\n\n"},
                       {"play b", "? syntax error\n\n"},
                       {"play x e5", "? invalid color\n\n"},
                       {"play b z9", "? invalid coordinate\n\n"},
                       {"play b i5", "? invalid coordinate\n\n"},
                       {"play b a10", "? invalid coordinate\n\n"},
                       {"play b e5", "=\n\n"},
                       {"play w E5", "? illegal move\n\n"},
                       {"play BLACK pass", "=\n\n"},
                       {"play White PASS", "=\n\n"},
                       // The same colour twice is legal for the protocol.
                       {"play white d5", "=\n\n"},
                       {"play white f5", "=\n\n"},
                       {"boardsize 25", "=\n\n"},
                       {"play b Z25", "=\n\n"},
                       {"boardsize 2", "=\n\n"},
                       {"play b B2", "=\n\n"},
                       {"play w C2", "? invalid coordinate\n\n"},
                   });
}

// The first undo group takes back W C3, B B5 and W A5; the refused B D3 was never recorded, so
// three are enough. White's C3 is then illegal again, which shows that undo also restores the
// earlier position the ko rule compares with. clear_board keeps the size of 5 but empties the
// history and both capture counts, hence "cannot undo" right after it.
TEST(Sessao, CapturesSuicideKoAndUndo) {
  confere("ko", {
                    {"boardsize 5", "=\n\n"},
                    {"play b b3", "=\n\n"},
                    {"play w c3", "=\n\n"},
                    {"play b c4", "=\n\n"},
                    {"play w d4", "=\n\n"},
                    {"play b c2", "=\n\n"},
                    {"play w d2", "=\n\n"},
                    {"play b a1", "=\n\n"},
                    {"play w e3", "=\n\n"},
                    // Black captures C3; White's retake at C3 would repeat the
                    // position before Black's move.
                    {"play b d3", "=\n\n"},
                    {"play w c3", "? illegal move\n\n"},
                    {"showboard",
                     "=\n   A B C D E\n 5 . . . . . 5\n 4 . . X O . 4\n 3 . X . X O 3\n 2 . . X O . 2\n"
                     " 1 X . . . . 1\n   A B C D E\nBlack (X) has captured 1 stones\n"
                     "White (O) has captured 0 stones\n\n"},
                    // After a move elsewhere the retake is legal.
                    {"play w a5", "=\n\n"},
                    {"play b b5", "=\n\n"},
                    {"play w c3", "=\n\n"},
                    // Suicide: a lone stone where it has no liberty.
                    {"play b d3", "? illegal move\n\n"},
                    {"undo", "=\n\n"},
                    {"undo", "=\n\n"},
                    {"undo", "=\n\n"},
                    {"play w c3", "? illegal move\n\n"},
                    {"clear_board", "=\n\n"},
                    {"undo", "? cannot undo\n\n"},
                    {"showboard",
                     "=\n   A B C D E\n 5 . . . . . 5\n 4 . . . . . 4\n 3 . . . . . 3\n 2 . . . . . 2\n"
                     " 1 . . . . . 1\n   A B C D E\nBlack (X) has captured 0 stones\n"
                     "White (O) has captured 0 stones\n\n"},
                });
}

TEST(Sessao, GenmoveFollowsTheLevel) {
  confere("level 1",
          {
              {"boardsize 9", "=\n\n"},
              // The last legal point of the scan: the server's (9, 9),
              // the bottom right corner.
              {"reg_genmove b", "= J1\n\n"},
              {"genmove b", "= J1\n\n"},
              {"genmove w", "= H1\n\n"},
              {"undo", "=\n\n"},
              {"genmove white", "= H1\n\n"},
              {"genmove x", "? invalid color\n\n"},
              {"genmove", "? syntax error\n\n"},
              {"reg_genmove", "? syntax error\n\n"},
              {"korvo-level 0", "? invalid level\n\n"},
              {"korvo-level 11", "? invalid level\n\n"},
              {"korvo-level x", "? syntax error\n\n"},
              {"korvo-level 1", "=\n\n"},
          },
          1);
  // A board with no legal point for the colour: the level passes.
  confere("full",
          {
              {"boardsize 2", "=\n\n"},
              {"play b a1", "=\n\n"},
              {"play b b2", "=\n\n"},
              {"play b a2", "=\n\n"},
              {"genmove b", "= PASS\n\n"},
          },
          3);
}

// Black's A2 takes the stone on A1, whose other neighbour B1 is already black, so Black leads 1 to
// 0 when White passes. The two undos take back that pass and A2, as reg_genmove recorded nothing;
// the counts are level again and the same pass is now answered with a move, E1.
TEST(Sessao, PassRuleAfterTheOpponentPasses) {
  // Black leads in captures when White passes: Black passes too. With equal
  // counts it keeps playing.
  confere("pass",
          {
              {"boardsize 5", "=\n\n"},
              {"play w a1", "=\n\n"},
              {"play b b1", "=\n\n"},
              {"play w e5", "=\n\n"},
              {"play b a2", "=\n\n"},
              {"play w pass", "=\n\n"},
              {"reg_genmove b", "= PASS\n\n"},
              {"undo", "=\n\n"},
              {"undo", "=\n\n"},
              {"play w pass", "=\n\n"},
              {"genmove b", "= E1\n\n"},
          },
          1);
}

// Each boardsize empties the board, which a handicap command requires. Odd counts of five and more
// put a stone on the centre, so the even size 10 refuses five but takes four. place_free_handicap
// gives fewer stones when asked for too many: 12 becomes 9 on 9 x 9, and 5 becomes 4 on 8 x 8.
// Size 6 has no fixed points, yet set_free_handicap works there with vertices of the caller's
// choice. Its refused lists place no stone, or the good list after them would meet "board not
// empty". Handicap stones are setup, not moves, so undo cannot remove them.
TEST(Sessao, HandicapsAndTime) {
  confere("handicap", {
                          {"boardsize 19", "=\n\n"},
                          {"fixed_handicap 1", "? invalid number of stones\n\n"},
                          {"fixed_handicap 10", "? invalid number of stones\n\n"},
                          {"fixed_handicap x", "? syntax error\n\n"},
                          {"fixed_handicap 9", "= D4 Q16 D16 Q4 D10 Q10 K4 K16 K10\n\n"},
                          {"fixed_handicap 2", "? board not empty\n\n"},
                          {"undo", "? cannot undo\n\n"},
                          {"play b k10", "? illegal move\n\n"},
                          {"boardsize 9", "=\n\n"},
                          {"fixed_handicap 5", "= C3 G7 C7 G3 E5\n\n"},
                          {"boardsize 13", "=\n\n"},
                          {"fixed_handicap 3", "= D4 K10 D10\n\n"},
                          {"boardsize 10", "=\n\n"},
                          {"fixed_handicap 5", "? invalid number of stones\n\n"},
                          {"fixed_handicap 4", "= C3 H8 C8 H3\n\n"},
                          {"boardsize 7", "=\n\n"},
                          {"fixed_handicap 4", "= C3 E5 C5 E3\n\n"},
                          {"boardsize 9", "=\n\n"},
                          {"place_free_handicap 1", "? invalid number of stones\n\n"},
                          {"place_free_handicap 12", "= C3 G7 C7 G3 C5 G5 E3 E7 E5\n\n"},
                          {"place_free_handicap 2", "? board not empty\n\n"},
                          {"boardsize 8", "=\n\n"},
                          {"place_free_handicap 5", "= C3 F6 C6 F3\n\n"},
                          {"boardsize 6", "=\n\n"},
                          {"fixed_handicap 2", "? invalid number of stones\n\n"},
                          {"place_free_handicap 2", "? invalid number of stones\n\n"},
                          {"set_free_handicap a1", "? invalid number of stones\n\n"},
                          {"set_free_handicap a1 a1", "? bad vertex list\n\n"},
                          {"set_free_handicap a1 pass", "? bad vertex list\n\n"},
                          {"set_free_handicap a1 z9", "? invalid coordinate\n\n"},
                          {"set_free_handicap a1 f6 c3", "=\n\n"},
                          {"set_free_handicap a2 b2", "? board not empty\n\n"},
                          {"play b c3", "? illegal move\n\n"},
                          {"play w c4", "=\n\n"},
                          {"time_settings 300 30 5", "=\n\n"},
                          {"time_settings 0 1 0", "=\n\n"},
                          {"time_settings 1 2", "? syntax error\n\n"},
                          {"time_settings 1 2 x", "? syntax error\n\n"},
                          {"time_left black 120 0", "=\n\n"},
                          {"time_left W 5 1", "=\n\n"},
                          {"time_left x 5 1", "? invalid color\n\n"},
                          {"time_left b 5", "? syntax error\n\n"},
                      });
}

// Only surrounded empty points count, not the stones: the wall on column B leaves 5 points in A
// and 15 in C to E, so Black has 20, and 20 less a komi of 6.5 gives B+13.5. A komi of 21.5 turns
// that into W+1.5, and 20 into a draw, written as "0". On the empty board no colour touches the
// area, so the komi alone decides. Status lists run from the top row down and from left to right
// within a row.
TEST(Sessao, FinalScoreAndStatusLists) {
  confere("score", {
                       {"boardsize 5", "=\n\n"},
                       {"final_score", "= W+6.5\n\n"},
                       {"komi 0", "=\n\n"},
                       {"final_score", "= 0\n\n"},
                       {"komi 6.5", "=\n\n"},
                       // A black wall on column B: A is Black's, C to E too, as no
                       // white stone touches them.
                       {"play b b1", "=\n\n"},
                       {"play b b2", "=\n\n"},
                       {"play b b3", "=\n\n"},
                       {"play b b4", "=\n\n"},
                       {"play b b5", "=\n\n"},
                       {"final_score", "= B+13.5\n\n"},
                       {"komi 21.5", "=\n\n"},
                       {"final_score", "= W+1.5\n\n"},
                       {"komi 20", "=\n\n"},
                       {"final_score", "= 0\n\n"},
                       {"final_status_list dead", "=\n\n"},
                       {"final_status_list seki", "=\n\n"},
                       {"final_status_list alive", "= B5 B4 B3 B2 B1\n\n"},
                       {"final_status_list", "? syntax error\n\n"},
                       {"final_status_list black_territory",
                        "= A5 C5 D5 E5 A4 C4 D4 E4 A3 C3 D3 E3 A2 C2 D2 E2 A1 C1 D1 E1\n\n"},
                       {"final_status_list white_territory", "=\n\n"},
                       {"final_status_list dame", "=\n\n"},
                       {"final_status_list black", "? syntax error\n\n"},
                   });
}

// Only the exact word ends a session: "quitx" and "quit_board" are unknown commands. In "1 2 3"
// the 1 is the id and "2" the command, so it fails as well.
TEST(Sessao, QuitEndsTheSessionAndNothingElseDoes) {
  Sessao s(6, Aleatorio());
  for (const char* linha : {"boardsize 99", "play", "genmove q", "undo", "quitx", "1 2 3", "quit_board"}) {
    // Indexing is fine even for an empty reply: std::string gives a null character at its end,
    // which then fails the comparison.
    EXPECT_EQ(s.responde(linha)[0], '?') << linha;
    EXPECT_FALSE(s.terminou()) << linha;
  }
  // With the control characters dropped and the comment cut off, nothing is left to run, so the
  // quit in the comment has no effect. The space after \x1b also matters to C++: a hex escape
  // takes in every hex digit that follows it.
  EXPECT_EQ(s.responde("\x7f\x1b # quit"), "");
  EXPECT_FALSE(s.terminou());
  // quit is still answered before the session counts as ended, so a driving loop has to send this
  // reply before it stops on terminou().
  EXPECT_EQ(s.responde("quit"), "=\n\n");
  EXPECT_TRUE(s.terminou());
}

}  // namespace
}  // namespace korvo::gtp_motor
