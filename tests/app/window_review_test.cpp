// The review by the advisor in the window: "analisar a partida" from the
// game menu of an opened 9 x 9 game runs the scripted fake engine over
// every position (as Korvo's tree search, through motores.conf), the
// win-rate graph shows above the slider, n goes to a move that lost its
// mover a fifth and shows the better move as a translucent stone, and Esc
// stops a run with its engine.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "sgf/file_io.h"
#include "tests/app/window_fixture.h"
#include "tests/engine/engine_support.h"

namespace korvo::test {
namespace {

namespace fs = std::filesystem;

// The game menu's analysis item of an opened game (under its four modes).
constexpr Pixel kAnalyse{400, 389};
constexpr const char* kGame = "(;FF[4]GM[1]SZ[9]KM[6.5]\n;B[ee];W[cc];B[gg];W[gc])\n";

// The graph's white curve across the board's lowest rows (the fake
// engine's rates keep it between 40 % and 60 %), where the board shows no
// white before.
bool graphShows(const Shot& s) { return s.count(100, 526, 700, 546, isBright) > 500; }

TEST(WindowReview, OpenedGameIsAnalysedShowsItsGraphAndNGoesToATurningMove) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  fs::remove_all(dataFolder());
  fs::create_directories(dataFolder());
  const std::string file = (fs::path(dataFolder()) / "reviewed.sgf").string();
  std::ofstream(file) << kGame;
  TempFolder config("korvo_review_config_");
  TempFolder logs("korvo_review_logs_");
  fs::create_directories(config.path() + "/korvo");
  std::string fake;
  for (const std::string& word : engine::testing::fakeEngine(
           {"--analyze", "kata", "--best", "D6", "--log", logs.path() + "/advisor.log"}))
    fake += (fake.empty() ? "" : " ") + word;
  std::ofstream(config.path() + "/korvo/motores.conf") << "KORVO MESTRE = " << fake << "\n";

  std::unique_ptr<Server> server = startServer();
  ASSERT_TRUE(server) << "the server's port stayed taken";
  std::unique_ptr<Client> client = startClient({file}, {{"XDG_CONFIG_HOME", config.path()}});
  ASSERT_TRUE(client->ready()) << client->output();
  const Window& window = client->window();
  ASSERT_TRUE(eventually(10s, [&] { return server->validatedMoves().size() == 4; }))
      << tail(server->output());
  window.pointAt(20, 20);
  const auto shows = [&](const std::string& name, Duration timeout, auto test) {
    return eventually(timeout, [&] {
      const std::optional<Shot> s = window.shot(name);
      return s && test(*s);
    });
  };
  EXPECT_TRUE(shows("review_before", 5s, [](const Shot& s) { return !graphShows(s); }));

  window.key("Escape");
  window.click(kAnalyse.x, kAnalyse.y);
  // A second of search a position, five positions.
  ASSERT_TRUE(shows("review_graph", 30s, graphShows)) << client->output();
  EXPECT_NE(sgf::readFile(file).text.find("Korvo: B 60.0%"), std::string::npos) << "kept in the file";

  // From the start, n goes to black's first move; the better move, D6,
  // shows as a translucent black stone where the board was bare.
  window.key("Home");
  const Shot start = takeShot(window, "review_start");
  window.key("n");
  EXPECT_TRUE(shows("review_turning", 5s, [&](const Shot& s) {
    const Pixel d6 = boardPixel(4, 4, 9);
    return isDark(stoneAt(s, 5, 5, 9)) &&
           s.differenceFrom(start, d6.x - 12, d6.y - 12, d6.x + 12, d6.y + 12) > 0.3;
  }));
  window.key("n");
  EXPECT_TRUE(shows("review_turning_2", 5s, [](const Shot& s) { return isBright(stoneAt(s, 3, 3, 9)); }))
      << "white's move is the next one marked";

  // Analysed again and stopped with Esc: its engine goes, the file stays.
  const std::string kept = sgf::readFile(file).text;
  const auto advisors = [&] {
    std::ifstream in(logs.path() + "/advisor.log");
    std::vector<int> pids;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("pid ", 0) == 0) pids.push_back(std::atoi(line.c_str() + 4));
    return pids;
  };
  ASSERT_EQ(advisors().size(), 1u);
  window.key("Escape");
  window.click(kAnalyse.x, kAnalyse.y);
  ASSERT_TRUE(eventually(10s, [&] { return advisors().size() == 2; }));
  window.key("Escape");
  EXPECT_TRUE(engine::testing::processGone(advisors().back())) << "Esc ends the advisor";
  EXPECT_EQ(sgf::readFile(file).text, kept);
  EXPECT_TRUE(shows("review_cancelled", 5s, graphShows)) << "the game shows on, with its graph";
}

}  // namespace
}  // namespace korvo::test
