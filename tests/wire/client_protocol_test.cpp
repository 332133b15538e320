/*
 * Checks the text protocol between a client and the game server: five kinds of request go out as
 * one line ending in ").\n", and the matching replies come back as text. readReply is told which
 * request was sent and the board size, and gives that kind's result or a RefusedReply. Replies
 * that carry a board give it both as text and as cells. The usual komi is added to White's total
 * while a score is read, and withKomi exchanges it later.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "wire/client_protocol.h"

namespace korvo::wire {
namespace {

std::string emptyBoardText(int n) {
  BoardText text{};
  writeEmptyBoardText(n, text);
  return text.data();
}

BoardText toBoardText(const std::string& s) {
  BoardText text{};
  // copy() writes no NUL and knows nothing of the target's size, so s must be shorter than a
  // BoardText; the next line ends the text.
  s.copy(text.data(), s.size());
  text[s.size()] = '\0';
  return text;
}

bool refused(const Reply& reply) { return std::holds_alternative<RefusedReply>(reply); }

TEST(RequestText, FormatsEachKind) {
  const BoardText prev = toBoardText("[[0,0],[0,0]]");
  const BoardText cur = toBoardText("[[2,0],[0,0]]");
  MessageBuffer out{};
  EXPECT_EQ(formatInitGame(3, 6, 19, out), std::string("servidor_inicializa(3,6,19).\n").size());
  EXPECT_STREQ(out.data(), "servidor_inicializa(3,6,19).\n");

  formatAskMove(prev, cur, 1, out);
  EXPECT_STREQ(out.data(), "servidor_pede_jogada([[0,0],[0,0]],[[2,0],[0,0]],1).\n");

  // The first field, 2, comes out second: the request lists 1,2,1,1 and then the last argument, 4.
  formatValidateMove(prev, cur, MoveFields{2, 1, 1, 1}, 4, out);
  EXPECT_STREQ(out.data(), "servidor_jogada_valida([[0,0],[0,0]],[[2,0],[0,0]],1,2,1,1,4).\n");

  formatMarkGroup(cur, 1, 2, out);
  EXPECT_STREQ(out.data(), "servidor_marca([[2,0],[0,0]],1,2).\n");

  // The final 0 of the request is no argument of this call; the formatter adds it.
  const size_t length = formatAskScore(cur, out);
  EXPECT_STREQ(out.data(), "servidor_pontuacao([[2,0],[0,0]],0).\n");
  EXPECT_EQ(length, std::string(out.data()).size());
}

TEST(RequestText, LargestRequestFitsAndLastByteIsNul) {
  const BoardText board = toBoardText(emptyBoardText(19));
  MessageBuffer out{};
  // Prefilled so that the NULs checked below must come from the formatter.
  out.fill('x');
  const size_t length = formatValidateMove(board, board, MoveFields{19, 19, 1, 2}, 361, out);
  // The literal is the request without its two boards: 41 bytes, and 2 * 761 for the boards make
  // 1563.
  EXPECT_EQ(length, std::string("servidor_jogada_valida(,,2,19,19,1,361).\n").size() + 2 * 761);
  EXPECT_EQ(out[length], '\0');
  EXPECT_EQ(out.back(), '\0');
}

TEST(InitGameReply, OnlyTheExactAtomIsAccepted) {
  struct Case {
    std::string reply;
    bool accepted;
  };
  // The match is to the byte: the accepted reply has 24, and the row with a NUL added gives its
  // length, 25, so that the string keeps it.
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
    const Reply reply = readReply(RequestKind::InitGame, c.reply, 2);
    EXPECT_EQ(std::holds_alternative<GameStarted>(reply), c.accepted) << c.reply;
    EXPECT_EQ(refused(reply), !c.accepted) << c.reply;
  }
}

TEST(RefusedReply, KeepsTheStartOfWhatCameWithoutItsLineEnd) {
  // The "…" is 3 bytes in UTF-8, so a shortened quote fills kQuotedReplyBytes exactly.
  const struct {
    std::string reply;
    std::string kept;
  } cases[] = {
      {"servidor_inicializa_erro.\n", "servidor_inicializa_erro."},
      {"garbage\r\n", "garbage"},
      {std::string(500, 'x') + "\n", std::string(kQuotedReplyBytes - 3, 'x') + "\u2026"},
  };
  for (const auto& c : cases) {
    const Reply reply = readReply(RequestKind::InitGame, c.reply, 9);
    ASSERT_TRUE(refused(reply)) << c.reply;
    EXPECT_EQ(std::get<RefusedReply>(reply).received, c.kept);
  }
}

TEST(AskMoveReply, ReadsThreeNumbersSplitAtTheirSeparators) {
  struct Case {
    std::string reply;
    bool accepted;
    int x, y, k;
  };
  // A name such as _1 or _G123 reads as 0, its digits not taken for a number. Numbers beyond int
  // stop at its limits, 2147483647 and -2147483648, instead of wrapping round.
  const Case cases[] = {
      {"servidor_pede_jogada(4,5,1).\n", true, 4, 5, 1},
      {"servidor_pede_jogada(19,18,1).\n", true, 19, 18, 1},
      {"servidor_pede_jogada(_1,_2,2).\n", true, 0, 0, 2},
      {"servidor_pede_jogada(_G123,_G124,2).\n", true, 0, 0, 2},
      {"servidor_pede_jogada(99999999999,-99999999999,1).\n", true, 2147483647, -2147483648, 1},
      {"servidor_pede_jogada(4,5).\n", false, 0, 0, 0},
      {"servidor_pede_jogada(4;5;1).\n", false, 0, 0, 0},
      {"servidor_pede_jogad(4,5,1).\n", false, 0, 0, 0},
      {"invalido.\n", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const Reply reply = readReply(RequestKind::AskMove, c.reply, 19);
    const auto* move = std::get_if<ChosenMove>(&reply);
    ASSERT_EQ(move != nullptr, c.accepted) << c.reply;
    if (!move) {
      EXPECT_TRUE(refused(reply)) << c.reply;
      continue;
    }
    EXPECT_EQ(move->x, c.x) << c.reply;
    EXPECT_EQ(move->y, c.y) << c.reply;
    EXPECT_EQ(move->kind, c.k) << c.reply;
  }
}

// The reply is taken as the server gives it: the client checks no rule.
TEST(ValidateMoveReply, GivesTheBoardItsTextAndTheCaptures) {
  // The 2 is the second number of the first row, so it belongs to column 2, row 1.
  const std::string reply = "servidor_jogada_valida([[0,2,0],[0,0,0],[0,0,0]],[[1,1],[1,2]]).\n";
  const Reply read = readReply(RequestKind::ValidateMove, reply, 3);
  const auto* judged = std::get_if<JudgedMove>(&read);
  ASSERT_NE(judged, nullptr);
  EXPECT_STREQ(judged->text.data(), "[[0,2,0],[0,0,0],[0,0,0]]");
  EXPECT_EQ(cellAt(judged->board, 2, 1), kBlackCell);
  EXPECT_EQ(cellAt(judged->board, 1, 1), kEmptyCell);
  EXPECT_EQ(judged->captures, (std::vector<go::Point>{{1, 1}, {1, 2}}));
}

TEST(ValidateMoveReply, PassGivesTheBoardUnchangedAndNoCaptures) {
  const std::string board = emptyBoardText(9);
  const Reply read = readReply(RequestKind::ValidateMove, "servidor_jogada_valida(" + board + ",[]).\n", 9);
  const auto* judged = std::get_if<JudgedMove>(&read);
  ASSERT_NE(judged, nullptr);
  EXPECT_EQ(std::string(judged->text.data()), board);
  EXPECT_EQ(judged->board, ClientBoard{});
  EXPECT_TRUE(judged->captures.empty());
}

TEST(ValidateMoveReply, RefusedOrShortRepliesAreRefused) {
  const std::string board = emptyBoardText(9);
  const std::string full = "servidor_jogada_valida(" + board + ",[]).\n";
  // The second row is a complete reply without its line feed, and that alone is enough to refuse
  // it.
  const std::string cases[] = {
      "servidor_jogada_valida_erro.\n",
      full.substr(0, full.size() - 1),
      "invalido.\n",
      "",
  };
  for (const std::string& reply : cases)
    EXPECT_TRUE(refused(readReply(RequestKind::ValidateMove, reply, 9))) << reply;
}

TEST(MarkGroupReply, GivesTheMarkedBoardAndItsText) {
  const Reply read = readReply(RequestKind::MarkGroup, "servidor_marca([[4,0],[0,1]]).\n", 2);
  const auto* marked = std::get_if<MarkedBoard>(&read);
  ASSERT_NE(marked, nullptr);
  EXPECT_STREQ(marked->text.data(), "[[4,0],[0,1]]");
  EXPECT_EQ(cellAt(marked->board, 1, 1), kDeadBlackCell);
  EXPECT_EQ(cellAt(marked->board, 2, 2), kWhiteCell);
  EXPECT_TRUE(refused(readReply(RequestKind::MarkGroup, "servidor_marca([[4,0],[0,1]]).", 2)))
      << "no line feed";
}

// The reply to AskScore, or nothing when it was refused.
std::optional<CountedGame> counted(const std::string& reply) {
  // The size is fixed at 9, so callers must build their replies on a 9 by 9 board. A reply read as
  // some third type fails the check below.
  const Reply read = readReply(RequestKind::AskScore, reply, 9);
  if (const auto* c = std::get_if<CountedGame>(&read)) return *c;
  EXPECT_TRUE(refused(read));
  return std::nullopt;
}

TEST(AskScoreReply, GivesTheReportWithKomiAdded) {
  const std::string board = emptyBoardText(9);
  const std::optional<CountedGame> c = counted("servidor_pontuacao(" + board + ",40,38,3,5,37,33,11).\n");
  ASSERT_TRUE(c);
  // 40 from the reply and 6 of the 6.5 komi. The half point shows only in the lead: 2 * (38 - 46)
  // - 1 = -17.
  EXPECT_EQ(c->score.whiteTotal, 46);
  EXPECT_EQ(c->score.blackTotal, 38);
  EXPECT_EQ(c->score.whiteCaptures, 3);
  EXPECT_EQ(c->score.blackCaptures, 5);
  EXPECT_EQ(c->score.whiteTerritory, 37);
  EXPECT_EQ(c->score.blackTerritory, 33);
  EXPECT_EQ(c->score.dame, 11);
  EXPECT_STREQ(c->text.data(), board.c_str());
  // 38 against 40 and the 6.5 komi: Black is 8.5 points behind.
  EXPECT_EQ(blackLeadInHalfPoints(c->score), -17);
}

TEST(AskScoreReply, RefusesShortOrIncompleteReplies) {
  const std::string board = emptyBoardText(9);
  const std::string shortest = "servidor_pontuacao(" + board + ",0,0,0,0,0,0,0).\n";
  // The 36 bytes are 19 for the name and its bracket, 14 for seven fields of a comma and a digit,
  // and 3 for the end.
  ASSERT_EQ(shortest.size(), boardTextLength(9) + 36);
  // The second and third rows are as long as the shortest valid reply, so length alone can't
  // refuse them: one has six numbers and two extra line feeds, the other a semicolon after the
  // board.
  const std::string cases[] = {
      shortest.substr(0, shortest.size() - 1),  // 2N(N+1)+1+35 bytes
      "servidor_pontuacao(" + board + ",0,0,0,0,0,0).\n\n\n",
      "servidor_pontuacao(" + board + ";0,0,0,0,0,0,0).\n",
      "invalido.\n",
  };
  for (const std::string& reply : cases) EXPECT_FALSE(counted(reply)) << reply;
  const std::optional<CountedGame> c = counted(shortest);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->score.whiteTotal, 6);
}

TEST(AskScoreReply, RefusesNumbersThatDoNotFitOnceTheKomiIsAdded) {
  const std::string board = emptyBoardText(9);
  struct Case {
    const char* fields;
    bool accepted;
    int whiteTotal;
  };
  // 2147483597 is 50 below the largest int, and the usual komi makes it 2147483603. One more is
  // refused although adding 6 would still fit, because a larger komi could overflow later.
  const Case cases[] = {
      // Any komi from -50 to 50 still fits: 50 points of room either way.
      {"2147483597,0,0,0,0,0,0", true, 2147483603},   {"2147483598,0,0,0,0,0,0", false, 0},
      {"2147483647,0,0,0,0,0,0", false, 0},           {"99999999999999999999,0,0,0,0,0,0", false, 0},
      {"-2147483598,0,0,0,0,0,0", true, -2147483592}, {"-2147483599,0,0,0,0,0,0", false, 0},
      {"0,2147483648,0,0,0,0,0", false, 0},           {"0,0,0,0,0,0,-99999999999", false, 0},
  };
  for (const Case& c : cases) {
    const std::optional<CountedGame> read = counted("servidor_pontuacao(" + board + "," + c.fields + ").\n");
    EXPECT_EQ(read.has_value(), c.accepted) << c.fields;
    if (read) {
      EXPECT_EQ(read->score.whiteTotal, c.whiteTotal) << c.fields;
      // Halving drops any half point. With a komi of 50 points the largest accepted total becomes
      // 2147483603 + 50 - 6 = 2147483647, exactly the int limit; with -50 the smallest becomes
      // -2147483648.
      for (const int komi : {go::kMostKomiHalfPoints, go::kLeastKomiHalfPoints})
        EXPECT_EQ(withKomi(read->score, komi).whiteTotal - c.whiteTotal, komi / 2 - 6) << c.fields;
    }
  }
}

// Another komi replaces the usual one's whole points in White's total, and
// its half point, if any, decides the lead.
TEST(AskScoreReply, AnotherKomiChangesWhitesTotalAndTheLead) {
  ScoreReport usual;
  usual.whiteTotal = 46;  // 40 on the board and 6 of the komi
  usual.blackTotal = 45;
  struct KomiCase {
    int halfPoints;
    int whiteTotal;
    int lead;  // Black's, in half points
  };
  // Integer division rounds towards zero, so -5 half points take 2 whole points from White, 40 - 2
  // = 38, and the half left over goes to Black: 2 * (45 - 38) + 1 = 15. For -1 the whole part is 0
  // and only the lead moves, from 10 to 11.
  const KomiCase cases[] = {{13, 46, -3}, {1, 40, 9}, {0, 40, 10}, {-1, 40, 11}, {-5, 38, 15}, {14, 47, -4}};
  for (const KomiCase& c : cases) {
    const ScoreReport s = withKomi(usual, c.halfPoints);
    EXPECT_EQ(s.whiteTotal, c.whiteTotal) << c.halfPoints;
    EXPECT_EQ(blackLeadInHalfPoints(s), c.lead) << c.halfPoints;
    // The way back works because the report remembers which komi is in its total, so withKomi can
    // take that out before adding the new one.
    EXPECT_EQ(withKomi(s, go::kKomiHalfPoints).whiteTotal, usual.whiteTotal) << "and back";
  }
}

// Every kind is read by its own reader: a reply of another kind is refused.
TEST(Reply, EachKindReadsOnlyItsOwnReply) {
  const std::string board = emptyBoardText(2);
  const std::string replies[] = {
      "servidor_inicializa_ok.\n",
      "servidor_pede_jogada(1,2,1).\n",
      "servidor_jogada_valida(" + board + ",[]).\n",
      "servidor_marca(" + board + ").\n",
      "servidor_pontuacao(" + board + ",0,0,0,0,0,0,0).\n",
  };
  // The cast and the index tie three orders together: the values of RequestKind, the replies above
  // and the alternatives of Reply, whose index 0 is the refusal. A new or moved kind has to take
  // the same place in all three.
  for (int kind = 0; kind < 5; ++kind) {
    for (int sent = 0; sent < 5; ++sent) {
      const Reply read = readReply(static_cast<RequestKind>(kind), replies[sent], 2);
      EXPECT_EQ(read.index(), kind == sent ? static_cast<size_t>(kind) + 1 : 0u)
          << kind << " " << replies[sent];
    }
  }
}

}  // namespace
}  // namespace korvo::wire
