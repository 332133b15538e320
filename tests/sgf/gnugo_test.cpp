// An independent reader: GNU Go loads a file Korvo wrote for a game played
// by Korvo's rules, and reaches the same stones and prisoners.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "go/handicap.h"
#include "go/point.h"
#include "server/rules/moves.h"
#include "sgf/reader.h"
#include "sgf/writer.h"
#include "tests/sgf/gnugo_session.h"

namespace korvo::sgf {
namespace {

namespace fs = std::filesystem;

using test::kGnuGo;
using test::runGnuGo;
// A point as GNU Go names it.
std::string vertexName(Point p, int size) {
  return go::kColumnLetters[static_cast<size_t>(p.x - 1)] + std::to_string(go::gtpRow(p.y, size));
}

struct Played {
  Tabuleiro board;
  int blackPrisoners = 0;  // white stones black took
  int whitePrisoners = 0;
};

// Plays the record through Korvo's judge, as the client has the server do:
// setup stones set on the board, moves judged from the position so made.
// Stops before move `stop` (counted from 1), the setup before it done.
Played playByKorvoRules(const GameRecord& r, size_t stop = 0) {
  const Geometria g(r.size, r.size);
  Played out{Tabuleiro(r.size)};
  Tabuleiro previous(r.size);
  size_t played = 0;
  for (const Step& step : r.steps) {
    if (const sgf::Setup* s = std::get_if<sgf::Setup>(&step)) {
      for (const Point& p : s->black) out.board.set(p.x, p.y, kPreto);
      for (const Point& p : s->white) out.board.set(p.x, p.y, kBranco);
      for (const Point& p : s->empty) out.board.set(p.x, p.y, kVazio);
      previous = out.board;
      continue;
    }
    if (stop != 0 && ++played >= stop) break;
    const Move& m = std::get<Move>(step);
    const int64_t player = m.colour == Colour::Black ? kPreto : kBranco;
    const int x = m.point ? m.point->x : 1;
    const int y = m.point ? m.point->y : 1;
    const std::optional<Jogada> j =
        jogada_valida(g, previous, out.board, player, x, y, m.point ? kJogar : kPassar);
    EXPECT_TRUE(j.has_value()) << "move " << x << "," << y;
    if (!j) return out;
    (m.colour == Colour::Black ? out.blackPrisoners : out.whitePrisoners) +=
        static_cast<int>(j->capturadas.size());
    previous = out.board;
    out.board = j->novo;
  }
  return out;
}

std::vector<std::string> stonesOf(const Tabuleiro& b, uint8_t cell) {
  std::vector<std::string> out;
  for (int y = 1; y <= b.lado(); ++y)
    for (int x = 1; x <= b.lado(); ++x)
      if (b.at(x, y) == cell) out.push_back(vertexName(Point{x, y}, b.lado()));
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  std::sort(out.begin(), out.end());
  return out;
}

GameRecord gameWithCaptures() {
  // Black takes the white corner stone at A9, later white takes black's E5
  // stone in the centre; black passes once in between.
  GameRecord r;
  r.size = 9;
  r.komi = 6.5;
  r.blackPlayer = "Humano";
  r.whitePlayer = "Korvo nível 2";
  r.application = "Korvo:test";
  const std::pair<int, int> moves[] = {{2, 1}, {1, 1}, {1, 2}, {5, 4}, {5, 5}, {4, 5},
                                       {0, 0}, {6, 5}, {9, 9}, {5, 6}, {8, 8}, {7, 7}};
  Colour c = Colour::Black;
  for (const auto& [x, y] : moves) {
    Move m{c, std::nullopt, {}};
    if (x != 0) m.point = Point{x, y};
    r.addMove(m);
    c = otherColour(c);
  }
  r.result = "W+R";
  return r;
}

TEST(SgfGnuGo, ReachesTheSamePositionAsKorvo) {
  if (!fs::exists(kGnuGo)) GTEST_SKIP() << kGnuGo << " is not installed";
  const fs::path dir = fs::temp_directory_path() / ("korvo_sgf_gnugo_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const GameRecord record = gameWithCaptures();
  const fs::path file = dir / "game.sgf";
  std::ofstream(file) << writeGame(record);

  const Played korvo = playByKorvoRules(record);
  ASSERT_EQ(korvo.blackPrisoners, 1);
  ASSERT_EQ(korvo.whitePrisoners, 1);
  const std::vector<std::string> replies = runGnuGo("loadsgf " + file.string() +
                                                        "\nlist_stones black\nlist_stones white\n"
                                                        "captures black\ncaptures white\nquit\n",
                                                    dir);
  fs::remove_all(dir);
  ASSERT_GE(replies.size(), 5u);
  EXPECT_EQ(replies[0], "black");  // the colour to move after twelve moves
  EXPECT_EQ(words(replies[1]), stonesOf(korvo.board, kPreto));
  EXPECT_EQ(words(replies[2]), stonesOf(korvo.board, kBranco));
  EXPECT_EQ(replies[3], std::to_string(korvo.blackPrisoners));
  EXPECT_EQ(replies[4], std::to_string(korvo.whitePrisoners));
}

// Korvo's fixed handicap points are the ones GNU Go's fixed_handicap sets,
// on each board Korvo offers and for every count.
TEST(SgfGnuGo, FixedHandicapPointsAreGnuGos) {
  if (!fs::exists(kGnuGo)) GTEST_SKIP() << kGnuGo << " is not installed";
  const fs::path dir = fs::temp_directory_path() / ("korvo_handicap_gnugo_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string commands;
  std::vector<std::vector<std::string>> expected;
  for (const int size : {9, 13, 19}) {
    for (int stones = go::kMinHandicap; stones <= go::maxHandicap(size); ++stones) {
      commands += "boardsize " + std::to_string(size) + "\nclear_board\nfixed_handicap " +
                  std::to_string(stones) + "\nlist_stones black\n";
      std::vector<std::string> names;
      const std::optional<std::vector<Point>> points = go::fixedHandicap(size, stones);
      for (const Point& p : points.value()) names.push_back(vertexName(p, size));
      std::sort(names.begin(), names.end());
      expected.push_back(names);
    }
  }
  const std::vector<std::string> replies = runGnuGo(commands + "quit\n", dir);
  fs::remove_all(dir);
  ASSERT_GE(replies.size(), 4 * expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(words(replies[4 * i + 3]), expected[i]) << "case " << i;
}

std::string colourName(Colour c) { return c == Colour::Black ? "black" : "white"; }

// Shapes of files other programs write, each read to the position GNU Go
// reaches (less the stones an AE takes off, which GNU Go ignores), whole
// and up to a move, with the same colour to move.
TEST(SgfGnuGo, RealFileShapesReachGnuGosPositions) {
  if (!fs::exists(kGnuGo)) GTEST_SKIP() << kGnuGo << " is not installed";
  struct Case {
    const char* name;
    const char* text;
    size_t stop;  // a partial load: before this move
  };
  const Case cases[] = {
      {"PL inside move nodes", "(;GM[1]FF[4]SZ[9]HA[2]AB[cc][gg]PL[W];W[ee]PL[B];B[ce]PL[W];W[ec]PL[B])", 3},
      {"a last node taking dead stones off", "(;GM[1]FF[3]SZ[9];B[ee];W[cc];B[gg];W[dc];AE[cc][dc])", 3},
      {"setup in the middle", "(;GM[1]FF[4]SZ[9];B[ee];W[cc];AB[aa]AW[bb]PL[B];B[gg];W[gc])", 3},
      {"two passes in one node", "(;GM[1]FF[3]SZ[19];B[pd];W[dp];B[tt]W[tt])", 4},
      {"a missing last parenthesis", "(;GM[1]FF[4]SZ[9];B[ee];W[cc];B[gg];W[cg]", 2},
      {"a capture after setup", "(;GM[1]FF[4]SZ[9];B[ee];W[cc];AB[ba]AW[aa]PL[B];B[ab];W[gg])", 3},
  };
  const fs::path dir = fs::temp_directory_path() / ("korvo_sgf_shapes_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const Case& c : cases) {
    const fs::path file = dir / "game.sgf";
    std::ofstream(file, std::ios::trunc) << c.text;
    const ReadResult read = readGame(c.text);
    ASSERT_TRUE(read.ok()) << c.name << ": " << read.error.message();
    const GameRecord& r = *read.record;
    std::vector<std::string> removed;  // by AE: GNU Go keeps them
    for (const Step& step : r.steps)
      if (const sgf::Setup* s = std::get_if<sgf::Setup>(&step))
        for (const Point& p : s->empty) removed.push_back(vertexName(p, r.size));
    const std::string load = "loadsgf " + file.string();
    const std::vector<std::string> replies =
        runGnuGo(load + "\nlist_stones black\nlist_stones white\n" + load + " " + std::to_string(c.stop) +
                     "\nlist_stones black\nlist_stones white\nquit\n",
                 dir);
    ASSERT_GE(replies.size(), 6u) << c.name;
    auto less = [&](std::vector<std::string> stones) {
      std::erase_if(stones, [&](const std::string& v) {
        return std::find(removed.begin(), removed.end(), v) != removed.end();
      });
      return stones;
    };
    const Played whole = playByKorvoRules(r);
    EXPECT_EQ(replies[0], colourName(r.nextColour())) << c.name;
    EXPECT_EQ(less(words(replies[1])), stonesOf(whole.board, kPreto)) << c.name;
    EXPECT_EQ(less(words(replies[2])), stonesOf(whole.board, kBranco)) << c.name;
    const Played part = playByKorvoRules(r, c.stop);
    EXPECT_EQ(replies[3], colourName(r.colourAfter(c.stop - 1))) << c.name;
    EXPECT_EQ(words(replies[4]), stonesOf(part.board, kPreto)) << c.name;
    EXPECT_EQ(words(replies[5]), stonesOf(part.board, kBranco)) << c.name;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace korvo::sgf
