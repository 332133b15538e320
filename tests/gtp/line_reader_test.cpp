/*
 * Checks how a byte stream is cut into lines while the memory held for one line stays bounded.
 * Input arrives through feed in pieces of any size, next hands out finished lines until it has
 * none, and finish releases a last line that had no LF. A line over the bound is given once, cut
 * to the bound and marked, and the rest of it is dropped up to its LF.
 */
#include "gtp/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvo::gtp {
namespace {

constexpr size_t kBound = LineReader::kMaxLineBytes;

// Every line the reader gives for the input fed in the given pieces, then
// its end; a too-long line is written as "!" and its length.
std::vector<std::string> linhas(const std::vector<std::string>& pedacos) {
  LineReader r;
  std::vector<std::string> out;
  // Drained after each piece, so a line is taken as soon as the reader can give it.
  auto toma = [&] {
    while (auto l = r.next()) out.push_back(l->tooLong ? "!" + std::to_string(l->text.size()) : l->text);
  };
  for (const std::string& p : pedacos) {
    r.feed(p);
    toma();
  }
  r.finish();
  toma();
  return out;
}

using Linhas = std::vector<std::string>;

TEST(LineReader, CutsLinesAndBoundsThem) {
  // Exactly at the bound a line is still whole; a single further byte marks it as too long.
  const std::string cheia(kBound, 'a');
  const struct {
    const char* nome;
    std::vector<std::string> pedacos;
    Linhas esperado;
  } casos[] = {
      {"plain", {"name\nversion\n"}, {"name", "version"}},
      {"in pieces", {"na", "me\nver", "sion\n"}, {"name", "version"}},
      {"empty lines", {"\n\n"}, {"", ""}},
      {"last line without LF", {"name\nquit"}, {"name", "quit"}},
      {"CR kept for the session to drop", {"name\r\n"}, {"name\r"}},
      {"exactly the bound", {cheia + "\nname\n"}, {cheia, "name"}},
      {"one byte over", {cheia + "b\nname\n"}, {"!" + std::to_string(kBound), "name"}},
      {"over in pieces", {cheia, "b", "cc\nna", "me\n"}, {"!" + std::to_string(kBound), "name"}},
      {"over and never ended", {cheia + "bbbb", "bbbb"}, {"!" + std::to_string(kBound)}},
      {"two long lines",
       {cheia + "b\n" + cheia + "c\n"},
       {"!" + std::to_string(kBound), "!" + std::to_string(kBound)}},
  };
  for (const auto& c : casos) EXPECT_EQ(linhas(c.pedacos), c.esperado) << c.nome;
}

TEST(LineReader, ANulStreamHoldsNoMoreThanTheBound) {
  LineReader r;
  const std::string zeros(size_t{1} << 20, '\0');
  size_t longas = 0;
  // 64 feeds of 1 MiB with no LF make one endless line: it is reported once, and later feeds add
  // nothing to hold.
  for (int i = 0; i < 64; ++i) {
    r.feed(zeros);
    while (auto l = r.next()) {
      ++longas;
      EXPECT_LE(l->text.size(), kBound);
    }
    EXPECT_TRUE(r.dropping());
  }
  EXPECT_EQ(longas, 1u);
  // Dropped bytes are counted too, all 64 * 1048576 of them.
  EXPECT_EQ(r.nulBytes(), uint64_t{64} << 20);
  // The LF ends the dropped line without reporting it again, so "name" is the next line out.
  r.feed("\nname\n");
  EXPECT_FALSE(r.dropping());
  auto l = r.next();
  ASSERT_TRUE(l);
  EXPECT_EQ(l->text, "name");
}

}  // namespace
}  // namespace korvo::gtp
