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

#include "server/rules/moves.h"
#include "sgf/writer.h"

namespace korvo::sgf {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGnuGo = "/usr/games/gnugo";
constexpr int kGnuGoSeconds = 30;
constexpr const char* kVertexLetters = "ABCDEFGHJKLMNOPQRST";

struct Played {
  Tabuleiro board;
  int blackPrisoners = 0;  // white stones black took
  int whitePrisoners = 0;
};

// Plays the record through Korvo's judge, as the client has the server do.
Played playByKorvoRules(const GameRecord& r) {
  const Geometria g(r.size, r.size);
  Played out{Tabuleiro(r.size)};
  Tabuleiro previous(r.size);
  for (const Move& m : r.moves) {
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
      if (b.at(x, y) == cell) out.push_back(kVertexLetters[x - 1] + std::to_string(b.lado() - y + 1));
  std::sort(out.begin(), out.end());
  return out;
}

// The reply bodies of a GTP session, one per command ("= " stripped).
std::vector<std::string> runGnuGo(const std::string& commands, const fs::path& dir) {
  const fs::path input = dir / "commands.gtp";
  std::ofstream(input) << commands;
  const std::string line = "timeout " + std::to_string(kGnuGoSeconds) + " " + kGnuGo + " --mode gtp < " +
                           input.string() + " 2>/dev/null";
  std::FILE* pipe = ::popen(line.c_str(), "r");
  if (!pipe) return {};
  std::string all;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) all.append(buffer, n);
  ::pclose(pipe);
  std::vector<std::string> replies;
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find("\n\n", start);
    if (end == std::string::npos) end = all.size();
    std::string reply = all.substr(start, end - start);
    if (reply.rfind("= ", 0) == 0) reply.erase(0, 2);
    replies.push_back(reply);
    start = end + 2;
  }
  return replies;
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
    r.moves.push_back(m);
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

}  // namespace
}  // namespace korvo::sgf
