/*
 * Covers both directions of GTP replies: formatting them with their id and closing empty line, and
 * reading them back from a stream that may arrive in pieces. ResponseReader takes bytes through
 * feed, gives complete replies through next, and needs finish to let go of a last reply that was
 * cut short. readResponse does the same job on an istream, one reply per call.
 */
#include "gtp/response.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace korvo::gtp {
namespace {

TEST(FormatResponse, EchoesTheIdAndEndsWithAnEmptyLine) {
  EXPECT_EQ(formatSuccess(std::nullopt, "2"), "= 2\n\n");
  EXPECT_EQ(formatSuccess(7, "2"), "=7 2\n\n");
  // With no text there is no space after the id either.
  EXPECT_EQ(formatSuccess(7, ""), "=7\n\n");
  EXPECT_EQ(formatSuccess(std::nullopt, ""), "=\n\n");
  EXPECT_EQ(formatFailure(3, "illegal move"), "?3 illegal move\n\n");
  EXPECT_EQ(formatFailure(std::nullopt, "unknown command"), "? unknown command\n\n");
  // Lines of a multi-line text; empty ones would end the reply early.
  EXPECT_EQ(formatSuccess(1, "a\nb\n\nc\n"), "=1 a\nb\nc\n\n");
  // A newline at the very start is kept, because it puts the first row on a line of its own. The
  // space after the id is then left out.
  EXPECT_EQ(formatSuccess(1, "\nrow 2\nrow 1"), "=1\nrow 2\nrow 1\n\n");
}

// Draining after each piece checks that next gives nothing for a half reply and loses none when
// one piece completes several.
std::vector<Response> readAll(const std::vector<std::string>& pieces, bool finish = false) {
  ResponseReader reader;
  std::vector<Response> out;
  for (const std::string& p : pieces) {
    reader.feed(p);
    while (auto r = reader.next()) out.push_back(*r);
  }
  if (finish) {
    // finish can complete one more reply, so the reader is drained again after it.
    reader.finish();
    while (auto r = reader.next()) out.push_back(*r);
  }
  return out;
}

TEST(ResponseReader, ReadsRepliesInPiecesSkippingJunk) {
  const std::string stream =
      "engine starting up\r\n"
      "=1 2\r\n\r\n"
      "= \n\n"
      "?12 illegal move\n\n"
      "=3\n"
      "   A B C\n"
      " 3 . . .  \n"
      "\n"
      "=4  6.5\n\n";
  // Whole, then one byte at a time: the same replies.
  std::vector<std::string> bytes;
  for (char c : stream) bytes.emplace_back(1, c);
  // Feeding single bytes splits the stream at every possible place, also between a carriage return
  // and its newline.
  for (const auto& pieces : {std::vector<std::string>{stream}, bytes}) {
    const std::vector<Response> r = readAll(pieces);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_TRUE(r[0].success);
    EXPECT_EQ(r[0].id, 1);
    EXPECT_EQ(r[0].text, "2");
    // No id is nullopt here, so it cannot be confused with a number.
    EXPECT_EQ(r[1].id, std::nullopt);
    EXPECT_EQ(r[1].text, "");
    EXPECT_FALSE(r[2].success);
    EXPECT_EQ(r[2].id, 12);
    EXPECT_EQ(r[2].text, "illegal move");
    // The leading newline and the indentation of the rows survive, so a board drawing keeps its
    // columns. Only the spaces at the end of a line are gone.
    EXPECT_EQ(r[3].text, "\n   A B C\n 3 . . .");
    EXPECT_EQ(r[3].lines(), (std::vector<std::string>{"", "   A B C", " 3 . . ."}));
    EXPECT_EQ(r[4].text, "6.5");
  }
}

TEST(ResponseReader, EndOfOutputAndLimits) {
  // A reply cut short by the end of the output still counts once finished.
  EXPECT_TRUE(readAll({"= D4\n"}).empty());
  // The second line has no newline at all and still belongs to the reply.
  const auto cut = readAll({"= D4\nE5"}, true);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].text, "D4\nE5");
  EXPECT_TRUE(readAll({"junk only\n"}, true).empty());

  ResponseReader reader;
  reader.feed("noise\nmore noise\n");
  EXPECT_EQ(reader.skippedLines(), 2u);
  // One byte over the limit, with no newline, so the error comes while the line is still growing.
  reader.feed(std::string(ResponseReader::kMaxResponseBytes + 1, 'x'));
  ASSERT_TRUE(reader.error().has_value());
  reader.feed("\n= ok\n\n");
  // The error is final: even a well-formed reply fed after it is not given out.
  EXPECT_FALSE(reader.next().has_value());
}

TEST(ResponseReader, ReadsOneReplyAtATimeFromAStream) {
  // The last reply lacks its empty line. The end of the stream completes it, and the call after
  // that gives nothing.
  std::istringstream in("=1 GNU Go\n\n=2 3.8\n\n?3 unknown command\n");
  auto a = readResponse(in);
  auto b = readResponse(in);
  auto c = readResponse(in);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->text, "GNU Go");
  EXPECT_EQ(b->id, 2);
  EXPECT_FALSE(c->success);
  EXPECT_EQ(c->text, "unknown command");
  EXPECT_FALSE(readResponse(in).has_value());
}

}  // namespace
}  // namespace korvo::gtp
