/*
 * Checks the text of the requests a client sends and what each kind of reply does to the client's
 * data. The request tests format into one MessageBuffer and compare the text and the returned
 * length. The reply tests set up a ClientSide, run a reply through its parse, which hands
 * parseReply a target bound to its fields, and then look at those fields. A refused reply must
 * leave the data as it was, which untouched() checks against the starting values, so such tests
 * use a fresh ClientSide for each reply.
 */
#include <gtest/gtest.h>

#include <string>

#include "wire/client_protocol.h"

namespace korvo::wire {
namespace {

std::string emptyBoardText(int n) {
  BoardText text{};
  writeEmptyBoardText(n, text);
  return text.data();
}

// std::string::copy adds no terminator, so it is written by hand. The text must be shorter than
// the buffer, leaving a byte for the NUL.
BoardText toBoardText(const std::string& s) {
  BoardText text{};
  s.copy(text.data(), s.size());
  text[s.size()] = '\0';
  return text;
}

// The client's data a reply may change, with markers that show any change.
struct ClientSide {
  // Replies are parsed against this size, so a test with a smaller board sets it before calling
  // parse.
  int n = 9;
  BoardText previous = toBoardText("previous");
  BoardText current = toBoardText("current");
  ClientBoard live{};
  MoveFields move;
  ScoreReport score;
  bool lastValidationOk = false;
  int historyResets = 0;

  // Built anew for each parse, so it sees the values a test has just set. It writes into this
  // object and its callback captures this, so it must not outlive the ClientSide.
  ReplyTarget target() {
    return ReplyTarget{n,    previous, current,          live,
                       move, score,    lastValidationOk, [this] { ++historyResets; }};
  }
  bool parse(RequestKind kind, std::string_view reply) {
    ReplyTarget t = target();
    return parseReply(kind, reply, t);
  }
  // True when nothing that a parser may write has changed.
  bool untouched() const {
    // Compares with the starting values, not with a saved copy: a test that sets current or move
    // first has to check those fields itself.
    return std::string(previous.data()) == "previous" && std::string(current.data()) == "current" &&
           live == ClientBoard{} && move.x == 1 && move.y == 1 && move.kind == 1 && score.whiteTotal == 0 &&
           !lastValidationOk && historyResets == 0;
  }
};

TEST(RequestText, FormatsEachKind) {
  const BoardText prev = toBoardText("[[0,0],[0,0]]");
  const BoardText cur = toBoardText("[[2,0],[0,0]]");
  MessageBuffer out{};
  // The returned length leaves out the terminating NUL.
  EXPECT_EQ(formatInitGame(3, 6, 19, out), std::string("servidor_inicializa(3,6,19).\n").size());
  EXPECT_STREQ(out.data(), "servidor_inicializa(3,6,19).\n");

  formatAskMove(prev, cur, 1, out);
  EXPECT_STREQ(out.data(), "servidor_pede_jogada([[0,0],[0,0]],[[2,0],[0,0]],1).\n");

  // The fields go out in another order than they are stored: the player comes first, then x, y and
  // kind. MoveFields{2, 1, 1, 1} with 4 as the last argument therefore ends in "1,2,1,1,4".
  formatValidateMove(prev, cur, MoveFields{2, 1, 1, 1}, 4, out);
  EXPECT_STREQ(out.data(), "servidor_jogada_valida([[0,0],[0,0]],[[2,0],[0,0]],1,2,1,1,4).\n");

  // Shorter than the request before it in the same buffer, so leftovers would show if the text
  // were not ended anew.
  formatMarkGroup(cur, 1, 2, out);
  EXPECT_STREQ(out.data(), "servidor_marca([[2,0],[0,0]],1,2).\n");

  const size_t length = formatAskScore(cur, out);
  EXPECT_STREQ(out.data(), "servidor_pontuacao([[2,0],[0,0]],0).\n");
  EXPECT_EQ(length, std::string(out.data()).size());
}

TEST(RequestText, LargestRequestFitsAndLastByteIsNul) {
  const BoardText board = toBoardText(emptyBoardText(19));
  MessageBuffer out{};
  // Filled with a non-zero byte so that the NUL found at the very end must come from the
  // formatter.
  out.fill('x');
  // Two 19x19 boards of 761 bytes and 41 bytes around them make 1563.
  const size_t length = formatValidateMove(board, board, MoveFields{19, 19, 1, 2}, 361, out);
  EXPECT_EQ(length, std::string("servidor_jogada_valida(,,2,19,19,1,361).\n").size() + 2 * 761);
  EXPECT_EQ(out[length], '\0');
  EXPECT_EQ(out.back(), '\0');
}

TEST(InitGameReply, OnlyTheExactAtomIsAccepted) {
  struct Case {
    std::string reply;
    bool accepted;
  };
  // The whole reply has to match, including its line feed and nothing after it. The third case
  // gives its length, 25, so that the NUL after the 24 bytes of the atom is part of the reply.
  const Case cases[] = {
      {"servidor_inicializa_ok.\n", true},
      {"servidor_inicializa_ok.\nx", false},
      {std::string("servidor_inicializa_ok.\n\0", 25), false},
      {"servidor_inicializa_ok.", false},
      {" servidor_inicializa_ok.\n", false},
      {"servidor_inicializa_erro.\n", false},
      {"", false},
  };
  for (const Case& c : cases) {
    ClientSide side;
    side.n = 2;
    EXPECT_EQ(side.parse(RequestKind::InitGame, c.reply), c.accepted) << c.reply;
    if (c.accepted) {
      // An accepted start replaces both texts with the empty board of size n and resets the
      // history once.
      EXPECT_STREQ(side.previous.data(), "[[0,0],[0,0]]");
      EXPECT_STREQ(side.current.data(), "[[0,0],[0,0]]");
      EXPECT_EQ(side.historyResets, 1);
    } else {
      EXPECT_TRUE(side.untouched()) << c.reply;
    }
  }
}

TEST(AskMoveReply, ReadsThreeNumbersSplitAtTheirSeparators) {
  struct Case {
    std::string reply;
    bool accepted;
    int x, y, k;
  };
  // A field that starts with an underscore, the way Prolog prints an unbound variable, is read as
  // 0. Refused replies leave x, y and kind at their starting value of 1.
  const Case cases[] = {
      {"servidor_pede_jogada(4,5,1).\n", true, 4, 5, 1},
      {"servidor_pede_jogada(19,18,1).\n", true, 19, 18, 1},
      {"servidor_pede_jogada(_1,_2,2).\n", true, 0, 0, 2},
      {"servidor_pede_jogada(_G123,_G124,2).\n", true, 0, 0, 2},
      {"servidor_pede_jogada(4,5).\n", false, 1, 1, 1},
      {"servidor_pede_jogada(4;5;1).\n", false, 1, 1, 1},
      {"servidor_pede_jogad(4,5,1).\n", false, 1, 1, 1},
      {"invalido.\n", false, 1, 1, 1},
  };
  for (const Case& c : cases) {
    ClientSide side;
    // Differs from the player used in most cases of this kind so that an overwrite by the parser
    // would show; the reply carries no player.
    side.move.player = 2;
    EXPECT_EQ(side.parse(RequestKind::AskMove, c.reply), c.accepted) << c.reply;
    EXPECT_EQ(side.move.x, c.x) << c.reply;
    EXPECT_EQ(side.move.y, c.y) << c.reply;
    EXPECT_EQ(side.move.kind, c.k) << c.reply;
    EXPECT_EQ(side.move.player, 2) << "the player stays as it was";
  }
}

// The reply is taken as the server gives it: the client checks no rule.
TEST(ValidateMoveReply, StoneFallsAndCapturesFade) {
  ClientSide side;
  side.n = 3;
  // The text held as current before the reply becomes previous, and the board in the reply becomes
  // current.
  side.current = toBoardText("[[1,0,0],[1,0,0],[0,0,0]]");
  side.move = MoveFields{2, 1, 1, 2};
  const std::string reply = "servidor_jogada_valida([[0,2,0],[0,0,0],[0,0,0]],[[1,1],[1,2]]).\n";
  ASSERT_TRUE(side.parse(RequestKind::ValidateMove, reply));
  EXPECT_STREQ(side.previous.data(), "[[1,0,0],[1,0,0],[0,0,0]]");
  EXPECT_STREQ(side.current.data(), "[[0,2,0],[0,0,0],[0,0,0]]");
  // The live board holds drawing codes that the board texts don't have: 10 plus the mover for the
  // stone just played, 20 plus the opponent for a captured one. With player 2 moving that gives 12
  // and 21, and with player 1 it gives 11 and 22.
  EXPECT_EQ(cellAt(side.live, 2, 1), 12) << "black stone falling";
  EXPECT_EQ(cellAt(side.live, 1, 1), 21) << "white stone fading";
  EXPECT_EQ(cellAt(side.live, 1, 2), 21);
  EXPECT_EQ(cellAt(side.live, 3, 3), 0);
  EXPECT_TRUE(side.lastValidationOk);
}

TEST(ValidateMoveReply, WhiteCapturesFadeAsBlackStones) {
  ClientSide side;
  side.n = 2;
  side.current = toBoardText("[[2,0],[0,0]]");
  side.move = MoveFields{2, 1, 1, 1};
  ASSERT_TRUE(side.parse(RequestKind::ValidateMove, "servidor_jogada_valida([[0,1],[0,0]],[[1,1]]).\n"));
  EXPECT_EQ(cellAt(side.live, 2, 1), 11);
  EXPECT_EQ(cellAt(side.live, 1, 1), 22);
}

TEST(ValidateMoveReply, PassLeavesBothBoardTextsEqual) {
  ClientSide side;
  side.n = 9;
  const std::string board = emptyBoardText(9);
  side.current = toBoardText(board);
  // Kind 2 is a pass. The coordinates are set on purpose to a real point, which must still not
  // receive a falling stone.
  side.move = MoveFields{5, 5, 2, 1};
  ASSERT_TRUE(side.parse(RequestKind::ValidateMove, "servidor_jogada_valida(" + board + ",[]).\n"));
  EXPECT_STREQ(side.previous.data(), side.current.data());
  EXPECT_EQ(cellAt(side.live, 5, 5), 0) << "a pass drops no stone";
}

TEST(ValidateMoveReply, RefusedOrShortRepliesChangeNothing) {
  const std::string board = emptyBoardText(9);
  const std::string full = "servidor_jogada_valida(" + board + ",[]).\n";
  // The second reply lacks just its final line feed, which is enough to refuse it.
  const std::string cases[] = {
      "servidor_jogada_valida_erro.\n",
      full.substr(0, full.size() - 1),
      "invalido.\n",
      "",
  };
  for (const std::string& reply : cases) {
    ClientSide side;
    EXPECT_FALSE(side.parse(RequestKind::ValidateMove, reply)) << reply;
    EXPECT_TRUE(side.untouched()) << reply;
  }
}

TEST(MarkGroupReply, ReplacesLiveBoardAndCurrentText) {
  ClientSide side;
  side.n = 2;
  // The live board takes the codes of the reply as they are, with no falling or fading added, and
  // previous keeps its text because no move was made.
  ASSERT_TRUE(side.parse(RequestKind::MarkGroup, "servidor_marca([[4,0],[0,1]]).\n"));
  EXPECT_STREQ(side.current.data(), "[[4,0],[0,1]]");
  EXPECT_STREQ(side.previous.data(), "previous");
  EXPECT_EQ(cellAt(side.live, 1, 1), 4);
  EXPECT_EQ(cellAt(side.live, 2, 2), 1);

  ClientSide shortReply;
  shortReply.n = 2;
  EXPECT_FALSE(shortReply.parse(RequestKind::MarkGroup, "servidor_marca([[4,0],[0,1]]).")) << "no line feed";
  EXPECT_TRUE(shortReply.untouched());
}

TEST(AskScoreReply, StoresTheReportWithKomiAdded) {
  ClientSide side;
  side.n = 9;
  const std::string board = emptyBoardText(9);
  // The numbers come in pairs with White first: totals, captures, territory, and then dame. The
  // komi of 6 is added to White's total alone, so 40 becomes 46 while Black's 38 stays.
  ASSERT_TRUE(side.parse(RequestKind::AskScore, "servidor_pontuacao(" + board + ",40,38,3,5,37,33,11).\n"));
  EXPECT_EQ(side.score.whiteTotal, 46);
  EXPECT_EQ(side.score.blackTotal, 38);
  EXPECT_EQ(side.score.whiteCaptures, 3);
  EXPECT_EQ(side.score.blackCaptures, 5);
  EXPECT_EQ(side.score.whiteTerritory, 37);
  EXPECT_EQ(side.score.blackTerritory, 33);
  EXPECT_EQ(side.score.dame, 11);
  EXPECT_STREQ(side.current.data(), board.c_str());
}

TEST(AskScoreReply, RefusesShortOrIncompleteReplies) {
  const std::string board = emptyBoardText(9);
  const std::string shortest = "servidor_pontuacao(" + board + ",0,0,0,0,0,0,0).\n";
  // The 36 bytes are 19 for "servidor_pontuacao(", 14 for seven times ",0" and 3 for the ending,
  // so with a 181-byte board the shortest valid reply has 217 bytes.
  ASSERT_EQ(shortest.size(), boardTextLength(9) + 36);
  // The second reply has six numbers, padded with line feeds to the same length as the shortest
  // valid one, so its length alone can't be what refuses it. The third has that length too and
  // differs in one separator.
  const std::string cases[] = {
      shortest.substr(0, shortest.size() - 1),  // 2N(N+1)+1+35 bytes
      "servidor_pontuacao(" + board + ",0,0,0,0,0,0).\n\n\n",
      "servidor_pontuacao(" + board + ";0,0,0,0,0,0,0).\n",
      "invalido.\n",
  };
  for (const std::string& reply : cases) {
    ClientSide side;
    EXPECT_FALSE(side.parse(RequestKind::AskScore, reply)) << reply;
    EXPECT_TRUE(side.untouched()) << reply;
  }
  ClientSide side;
  EXPECT_TRUE(side.parse(RequestKind::AskScore, shortest));
  EXPECT_EQ(side.score.whiteTotal, 6);
}

TEST(AskScoreReply, RefusesNumbersThatDoNotFitOnceTheKomiIsAdded) {
  const std::string board = emptyBoardText(9);
  struct Case {
    const char* fields;
    bool accepted;
    int whiteTotal;
  };
  // The limit applies twice, to the number as read and to the sum with the komi. 2147483641 + 6 is
  // exactly the largest 32-bit int, and one more is refused. -2147483649 is refused although
  // adding 6 would bring it back into range.
  const Case cases[] = {
      {"2147483641,0,0,0,0,0,0", true, 2147483647},   {"2147483642,0,0,0,0,0,0", false, 0},
      {"2147483647,0,0,0,0,0,0", false, 0},           {"99999999999999999999,0,0,0,0,0,0", false, 0},
      {"-2147483648,0,0,0,0,0,0", true, -2147483642}, {"-2147483649,0,0,0,0,0,0", false, 0},
      {"0,2147483648,0,0,0,0,0", false, 0},           {"0,0,0,0,0,0,-99999999999", false, 0},
  };
  for (const Case& c : cases) {
    ClientSide side;
    const std::string reply = "servidor_pontuacao(" + board + "," + c.fields + ").\n";
    EXPECT_EQ(side.parse(RequestKind::AskScore, reply), c.accepted) << c.fields;
    // In the last case the fault is in the seventh number. The report must still be unchanged, so
    // nothing may be stored before all the numbers have been accepted.
    if (c.accepted)
      EXPECT_EQ(side.score.whiteTotal, c.whiteTotal) << c.fields;
    else
      EXPECT_TRUE(side.untouched()) << c.fields;
  }
}

}  // namespace
}  // namespace korvo::wire
