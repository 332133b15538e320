// Keeping games and opening them, without a server: the recorder's files,
// the positions of an opened game as histories, and the refusals of files
// that cannot be shown.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/app/core/clock_record.h"
#include "client/app/core/game_recorder.h"
#include "client/app/core/game_review.h"
#include "client/app/core/language.h"
#include "sgf/file_io.h"
#include "sgf/reader.h"

namespace korvo::app {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kStart = 1797630303;  // 2026-12-18 21:45:03 UTC

// Gives a test a folder of its own under the temporary directory, named after the test and cleared
// before and after it. The folder is not created here: the recorder makes what it needs, and tests
// that write files themselves create it first.
class Folder : public ::testing::Test {
 protected:
  // File names and DT follow the local time, so the zone is fixed to UTC and the expected names
  // hold on a machine in another zone.
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    m_dir = fs::temp_directory_path() /
            ("korvo_games_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was cut short may have left a file of the same second, which would give the new
    // one a suffix.
    fs::remove_all(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string read(const std::string& path) { return sgf::readFile(path).text; }
  fs::path m_dir;
};

sgf::GameRecord newGame(int size) {
  sgf::GameRecord g;
  g.size = size;
  g.blackPlayer = playerName(true, 3);
  g.whitePlayer = playerName(false, 6);
  return g;
}

// Left without the closing bracket, because tests append a result, a clock and moves before it.
const std::string kRoot = std::string("(;FF[4]GM[1]CA[UTF-8]AP[") + kRecordApplication +
                          "]SZ[9]KM[6.5]DT[2026-12-18]PB[Humano]PW[Korvo nível 6]RU[Japanese]";

TEST_F(Folder, FileFollowsEveryMoveTakeBackAndResignation) {
  GameRecorder recorder((m_dir / "korvo/partidas").string());
  recorder.start(newGame(9), kStart);
  const std::string path = (m_dir / "korvo/partidas/2026-12-18_21-45-03.sgf").string();
  EXPECT_EQ(recorder.path(), path);
  EXPECT_EQ(read(path), kRoot + ")\n") << "written as soon as the game starts";
  // Points count from 1 and become letters, x first: (5, 5) is ee and (3, 4) is cd. Player 2
  // writes B and player 1 writes W. A pass has an empty value, whatever point comes with it.
  recorder.addMove(2, 5, 5, kStoneMove);
  recorder.addMove(1, 9, 9, kPassMove);
  EXPECT_EQ(read(path), kRoot + "\n;B[ee]\n;W[])\n");
  recorder.takeBack();
  recorder.addMove(1, 3, 4, kStoneMove);
  EXPECT_EQ(read(path), kRoot + "\n;B[ee]\n;W[cd])\n");
  // White resigns, so black wins; the result goes into the root, ahead of the moves.
  recorder.resign(kWhite);
  EXPECT_EQ(read(path), kRoot + "RE[B+R]\n;B[ee]\n;W[cd])\n");
  // The game is over: nothing more is written.
  recorder.addMove(2, 1, 1, kStoneMove);
  EXPECT_EQ(read(path), kRoot + "RE[B+R]\n;B[ee]\n;W[cd])\n");
  // A single entry shows that the changes went to one file and that no helper file stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "korvo/partidas"), fs::directory_iterator()), 1);
}

// Each clock as its file gives it: TM and OT in the root, the mover's time
// left after each move, read back as the same clock and the same times,
// and a file GNU Go opens with the same stones and side to move.
TEST_F(Folder, ClocksAreWrittenReadBackAndOpenedByGnuGo) {
  struct ClockFile {
    TimeControl clock;
    const char* root;  // TM and OT as written
    // A reading in main time writes its seconds alone, as BL or WL. One whose first field is true
    // also writes its third, the periods or stones left, as in OW[4].
    ClockReading blackLeft, whiteLeft;
    const char* moves;
  };
  // The third value is the main time, TM. Byo-yomi adds periods and seconds (5x30), Canadian adds
  // stones and seconds (25/600), and Fischer adds a gain (10). The leading 600 is not written.
  const ClockFile cases[] = {
      {{600, ClockKind::ByoYomi, 600, 5, 30},
       "TM[600]OT[5x30 byo-yomi]",
       {false, 590, 0, false},
       {true, 30, 4, false},
       "\n;B[ee]BL[590]\n;W[cd]WL[30]OW[4]"},
      {{600, ClockKind::Canadian, 300, 25, 600},
       "TM[300]OT[25/600 Canadian]",
       {false, 590, 0, false},
       {true, 400, 24, false},
       "\n;B[ee]BL[590]\n;W[cd]WL[400]OW[24]"},
      {{600, ClockKind::Fischer, 300, 0, 0, 10},
       "TM[300]OT[Fischer 10]",
       {false, 590, 0, false},
       {false, 30, 0, false},
       "\n;B[ee]BL[590]\n;W[cd]WL[30]"},
      {{600, ClockKind::Absolute, 1200},
       "TM[1200]",
       {false, 590, 0, false},
       {false, 30, 0, false},
       "\n;B[ee]BL[590]\n;W[cd]WL[30]"},
      {{600, ClockKind::PerMove}, "", {false, 590, 0, false}, {false, 30, 0, false}, "\n;B[ee]\n;W[cd]"},
  };
  for (const ClockFile& c : cases) {
    SCOPED_TRACE(c.root);
    fs::remove_all(m_dir);
    GameRecorder recorder((m_dir / "partidas").string());
    recorder.start(newGame(9), kStart, c.clock);
    // Readings are written as given, not held to the clock: 590 seconds stand even where the main
    // time is 300.
    recorder.addMove(2, 5, 5, kStoneMove, c.blackLeft);
    recorder.addMove(1, 3, 4, kStoneMove, c.whiteLeft);
    recorder.loseOnTime(kBlack);
    const std::string text = read(recorder.path());
    const std::string expected = kRoot + std::string("RE[W+T]") + c.root + std::string(c.moves) + ")\n";
    EXPECT_EQ(text, expected);
    const sgf::ReadResult back = sgf::readGame(text);
    ASSERT_TRUE(back.ok());
    const std::optional<TimeControl> clock = clockOfRecord(*back.record);
    if (!c.clock.losesOnTime()) {
      EXPECT_FALSE(clock.has_value()) << "no clock that loses on time is written";
      continue;
    }
    ASSERT_TRUE(clock.has_value());
    EXPECT_EQ(*clock, c.clock);
    // The second argument is the number of moves played. After 2, black's time is the one written
    // at move 1, its latest.
    EXPECT_EQ(timeLeftInRecord(*back.record, 2, go::Colour::Black, *clock), c.blackLeft);
    EXPECT_EQ(timeLeftInRecord(*back.record, 2, go::Colour::White, *clock), c.whiteLeft);
    EXPECT_EQ(timeLeftInRecord(*back.record, 0, go::Colour::White, *clock), startingTime(*clock))
        << "before its first move a colour has its whole time";
    // The rest needs GNU Go at this path; elsewhere the case ends with the checks above.
    if (access("/usr/games/gnugo", X_OK) != 0) continue;
    // loadsgf answers with the side to move. list_stones counts rows from the bottom, so (3, 4) on
    // a 9 x 9 board is column C, row 9 + 1 - 4 = 6. timeout keeps a hanging program from holding
    // up the test.
    const std::string line =
        "printf 'loadsgf " + recorder.path() +
        "\\nlist_stones black\\nlist_stones white\\n' | timeout 30 /usr/games/gnugo --mode gtp";
    std::FILE* pipe = ::popen(line.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string all;
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) all.append(buffer, n);
    ::pclose(pipe);
    EXPECT_EQ(all, "= black\n\n= E5\n\n= C6\n\n") << "black moves next, each stone where it was played";
  }
}

// Other programs' ways of writing the clock, and what cannot be read.
TEST(ClockRecord, ReadsTheClockOfOtherFilesAndLeavesWhatItCannotRead) {
  // Names of overtime are read in upper or lower case, and 90.5 is cut to 90. Overtime that is not
  // understood leaves an absolute clock of the main time. TM[0] gives a clock only with overtime
  // beside it, and OT without TM gives none. The leading 600 is in none of these texts; the reader
  // fills it in.
  const struct {
    const char* root;
    std::optional<TimeControl> clock;
  } cases[] = {
      {"TM[1800]OT[3x30 Byo-Yomi]", TimeControl{600, ClockKind::ByoYomi, 1800, 3, 30}},
      {"TM[0]OT[5x10 byo-yomi]", TimeControl{600, ClockKind::ByoYomi, 0, 5, 10}},
      {"TM[90.5]OT[10/300 canadian]", TimeControl{600, ClockKind::Canadian, 90, 10, 300}},
      {"TM[600]OT[fischer 5]", TimeControl{600, ClockKind::Fischer, 600, 0, 0, 5}},
      {"TM[600]OT[an hourglass]", TimeControl{600, ClockKind::Absolute, 600}},
      {"TM[600]", TimeControl{600, ClockKind::Absolute, 600}},
      {"TM[0]", std::nullopt},
      {"TM[-5]", std::nullopt},
      {"TM[soon]", std::nullopt},
      {"OT[5x30 byo-yomi]", std::nullopt},
  };
  for (const auto& c : cases) {
    const sgf::ReadResult read = sgf::readGame(std::string("(;FF[4]GM[1]SZ[9]") + c.root + ";B[aa])");
    ASSERT_TRUE(read.ok()) << c.root;
    EXPECT_EQ(clockOfRecord(*read.record), c.clock) << c.root;
  }
}

TEST(PlayerName, SpeaksTheClientsLanguage) {
  EXPECT_EQ(playerName(true, 3), "Humano");
  EXPECT_EQ(playerName(false, 6), "Korvo nível 6");
  // The language is shared by the whole program, so it is set back at the end. EXPECT does not
  // leave the test on a failure, so that line is still reached.
  setLanguage(Language::English);
  EXPECT_EQ(playerName(true, 3), "Human");
  EXPECT_EQ(playerName(false, 6), "Korvo level 6");
  setLanguage(Language::Portuguese);
}

TEST_F(Folder, SameSecondGetsASuffix) {
  GameRecorder recorder(m_dir.string());
  for (const char* name :
       {"2026-12-18_21-45-03.sgf", "2026-12-18_21-45-03-2.sgf", "2026-12-18_21-45-03-3.sgf"}) {
    // The same second again: the name is taken, so a number is added and the earlier game is not
    // overwritten.
    recorder.start(newGame(9), kStart);
    EXPECT_EQ(recorder.path(), (m_dir / name).string());
  }
}

TEST_F(Folder, CountWritesResultAndTerritory) {
  struct Case {
    int blackTotal, whiteTotal;
    const char* result;
  };
  // White's total holds 6 of the 6.5 komi.
  const Case cases[] = {{80, 6, "B+73.5"}, {10, 10, "W+0.5"}, {12, 16, "W+4.5"}};
  for (const Case& c : cases) {
    GameRecorder recorder(m_dir.string());
    recorder.start(newGame(9), kStart);
    recorder.addMove(2, 2, 1, kStoneMove);
    recorder.addMove(1, 1, 1, kPassMove);
    recorder.addMove(2, 1, 1, kPassMove);
    // A live stone and a neutral point are listed nowhere; a dead-black cell becomes TB and a
    // dead-white cell TW, with (1, 1) as aa and (9, 9) as ii.
    wire::ClientBoard board{};
    wire::cellAt(board, 2, 1) = kBlackCell;
    wire::cellAt(board, 1, 1) = kDeadBlackCell;  // black territory, a dead white stone's point
    wire::cellAt(board, 9, 9) = kDeadWhiteCell;
    wire::cellAt(board, 8, 9) = kDameCell;
    wire::ScoreReport score;
    // The result is black's total less white's and the half point of komi still to count: 80 - 6 -
    // 0.5 = 73.5, while 10 each gives white the game by 0.5.
    score.blackTotal = c.blackTotal;
    score.whiteTotal = c.whiteTotal;
    recorder.count(score, board);
    const std::string text = read(recorder.path());
    EXPECT_NE(text.find(std::string("RE[") + c.result + "]"), std::string::npos) << text;
    // The territory belongs to the node of the last move, here black's pass.
    EXPECT_NE(text.find(";B[]TB[aa]TW[ii])"), std::string::npos) << text;
  }
}

TEST_F(Folder, UnwritableFolderIsReportedOnceAndTheGameGoesOn) {
  fs::create_directories(m_dir);
  // A plain file where a folder is needed stops even root, whom permissions would not. The
  // temporary stream closes at the end of the statement, so the text is written before the
  // recorder runs.
  std::ofstream(m_dir / "file") << "a file, not a folder";
  GameRecorder recorder((m_dir / "file/korvo").string());
  ::testing::internal::CaptureStderr();
  recorder.start(newGame(9), kStart);
  recorder.addMove(2, 5, 5, kStoneMove);
  recorder.start(newGame(9), kStart + 60);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_NE(errors.find("não foi possível guardar a partida"), std::string::npos) << errors;
  EXPECT_TRUE(recorder.path().empty());
  EXPECT_EQ(recorder.record().size, 9);
}

// Games folders that cannot be examined: each once threw from the file
// system's calls and aborted the client.
TEST_F(Folder, AFolderThatCannotBeExaminedIsReportedOnceAndTheGameGoesOn) {
  fs::create_directories(m_dir);
  // The link points to itself, so following it can never reach a folder.
  fs::create_symlink("loop", m_dir / "loop");
  fs::create_directories(m_dir / "closed");
  fs::permissions(m_dir / "closed", fs::perms::none);
  // Parts of 200 characters stay under the usual limit of 255 for one name, so it is the length of
  // the whole path that fails.
  std::string deep = m_dir.string();
  while (deep.size() <= PATH_MAX) deep += "/" + std::string(200, 'd');
  const struct {
    const char* what;
    std::string folder;
  } cases[] = {
      {"a loop of links", (m_dir / "loop/korvo/partidas").string()},
      {"a path past PATH_MAX", deep + "/korvo/partidas"},
      {"a folder without permission", (m_dir / "closed/korvo/partidas").string()},
  };
  for (const auto& c : cases) {
    // Permissions do not hold for root.
    if (c.folder.find("closed") != std::string::npos && ::geteuid() == 0) continue;
    GameRecorder recorder(c.folder);
    ::testing::internal::CaptureStderr();
    recorder.start(newGame(9), kStart);
    recorder.addMove(2, 5, 5, kStoneMove);
    recorder.start(newGame(9), kStart + 60);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << c.what << ": " << errors;
    EXPECT_TRUE(recorder.path().empty()) << c.what;
    EXPECT_EQ(recorder.record().moveCount(), 0u) << c.what << ": the second game goes on";
  }
  // TearDown has to read this folder to remove it, so the permissions come back first. The loop
  // above uses EXPECT, which does not leave the test before this line.
  fs::permissions(m_dir / "closed", fs::perms::owner_all);
}

// A corner capture: B B1... as points (x, y): black (2,1), white (1,1),
// black (1,2) takes it, then white passes.
std::vector<ReviewPosition> cornerCapture() {
  sgf::GameRecord g;
  g.size = 9;
  // Position 0 is the start and position k the one after move k, so four moves give five entries.
  // The lambda plays the server's part and builds the judged board by hand.
  std::vector<ReviewPosition> p = {startPosition(g)};
  auto play = [&](int player, int x, int y, int kind, std::vector<std::pair<int, int>> taken = {}) {
    wire::JudgedMove judged{p.back().board, {}, {}};
    const wire::MoveFields m{x, y, kind, player};
    if (kind == kStoneMove) wire::cellAt(judged.board, x, y) = player == 2 ? kBlackCell : kWhiteCell;
    // A judged board comes with the taken stones already off it, and the capture list names their
    // points.
    for (auto [tx, ty] : taken) {
      wire::cellAt(judged.board, tx, ty) = kEmptyCell;
      judged.captures.push_back({tx, ty});
    }
    p.push_back(positionAfter(p.back(), judged, m));
  };
  play(2, 2, 1, kStoneMove);
  play(1, 1, 1, kStoneMove);
  play(2, 1, 2, kStoneMove, {{1, 1}});
  play(1, 1, 1, kPassMove);
  return p;
}

TEST(GameReview, PositionsCountPrisonersAndSettleTheBoard) {
  const std::vector<ReviewPosition> p = cornerCapture();
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[3].whiteCaptured, 1);
  EXPECT_EQ(wire::cellAt(p[3].board, 1, 1), kEmptyCell);
  EXPECT_EQ(wire::cellAt(p[3].board, 1, 2), kBlackCell);
  EXPECT_EQ(p[4].board, p[3].board);
}

TEST(GameReview, ReviewHistoryShowsEachPosition) {
  const std::vector<ReviewPosition> p = cornerCapture();
  GameHistory h;
  fillReviewHistory(p, h);
  // One record for each position, the start included, after the leading ones: 2 + 5 = 7. Their
  // numbers count the moves already played, so they begin at 0.
  ASSERT_EQ(h.size(), GameHistory::kFirstMove + p.size());
  for (size_t k = 0; k < p.size(); ++k) {
    EXPECT_EQ(h[GameHistory::kFirstMove + k].board, p[k].board) << k;
    EXPECT_EQ(h[GameHistory::kFirstMove + k].moveNumber, static_cast<int>(k));
    EXPECT_EQ(h[GameHistory::kFirstMove + k].whiteCaptured, p[k].whiteCaptured);
  }
}

TEST(GameReview, PlayHistoryIsTheOneAPlayedGameHas) {
  const std::vector<ReviewPosition> p = cornerCapture();
  struct Case {
    size_t k;
    size_t records;
    int liveNumber;
  };
  // After k moves there are 2 + k + 1 records and the live one has number k + 1: k = 3 gives 6 and
  // 4. A k past the end is held at the last position, so 9 gives the same as 4.
  for (const Case c : {Case{0, 3, 1}, Case{3, 6, 4}, Case{4, 7, 5}, Case{9, 7, 5}}) {
    GameHistory h;
    fillPlayHistory(p, c.k, h);
    ASSERT_EQ(h.size(), c.records) << c.k;
    const size_t k = std::min(c.k, p.size() - 1);
    EXPECT_EQ(h.live().board, p[k].board);
    EXPECT_EQ(h.live().moveNumber, c.liveNumber);
    EXPECT_EQ(h.live().whiteCaptured, p[k].whiteCaptured);
    for (size_t j = 1; j <= k; ++j) {
      const BoardState& r = h[GameHistory::kFirstMove + j - 1];
      EXPECT_EQ(r.board, p[j].board);
      EXPECT_EQ(r.moveKind, p[j].move.kind);
      // The prisoners from before the move's captures left the board.
      EXPECT_EQ(r.whiteCaptured, p[j - 1].whiteCaptured);
    }
  }
  // The capture's record animates the falling stone and the fading one.
  GameHistory h;
  fillPlayHistory(p, 3, h);
  const wire::ClientBoard& a = h[GameHistory::kFirstMove + 2].animationBoard;
  EXPECT_EQ(wire::cellAt(a, 1, 2), kFallingBlack);
  EXPECT_EQ(wire::cellAt(a, 1, 1), kFadingWhite);
}

TEST(GameReview, ColourToMove) {
  GameReview r;
  // Black moves twice in a row, a stone and a pass. White is next because the last mover was
  // black; going by the even number of moves would give black.
  r.record.steps = {sgf::Move{sgf::Colour::Black, sgf::Point{1, 1}, {}},
                    sgf::Move{sgf::Colour::Black, std::nullopt, {}}};
  EXPECT_EQ(colourToMove(r, 0), kBlack);
  EXPECT_EQ(colourToMove(r, 2), kWhite);
  // The side to move set in the root wins over the first step, which is still black's.
  r.record.rootSetup().toPlay = sgf::Colour::White;  // a handicap game
  EXPECT_EQ(colourToMove(r, 0), kWhite);
}

TEST_F(Folder, FilesThatCannotBeShown) {
  fs::create_directories(m_dir);
  struct Case {
    const char* file;
    const char* text;  // nullptr: no such file
    const char* refusal;
  };
  const Case cases[] = {
      {"none.sgf", nullptr, "não foi possível ler none.sgf (não foi possível abrir "},
      {"text.sgf", "just text",
       "text.sgf não é uma partida legível (o ficheiro não tem nenhuma árvore de jogo"},
      {"chess.sgf", "(;GM[3]SZ[8])",
       "chess.sgf não é uma partida legível (linha 1, coluna 3: não é uma partida de Go (GM[3]))"},
      {"broken.sgf", "(;SZ[9];B[ee", "broken.sgf não é uma partida legível (linha 1, coluna 10: valor não"},
      {"11.sgf", "(;SZ[11];B[aa])", "11.sgf: tabuleiro de 11x11: o Korvo joga em 9x9, 13x13 e 19x19"},
      // Handicaps no board takes or no root sets up, and setup off the board.
      {"ha10.sgf", "(;SZ[9]HA[10]AB[aa][bb];W[cc])",
       "ha10.sgf: HA[10]: um tabuleiro de 9x9 leva no máximo 9 pedras de vantagem"},
      {"ha3.sgf", "(;SZ[13]HA[3]AB[dd][jj];W[cc])", "ha3.sgf: HA[3] mas AB põe 2 pedras pretas"},
      {"ha2.sgf", "(;SZ[19]HA[2];B[dd])", "ha2.sgf: HA[2] mas AB põe 0 pedras pretas"},
      {"off.sgf", "(;SZ[9]HA[2]AB[cc][jj];W[dd])", "off.sgf não é uma partida legível (linha 1, coluna "},
      {"7.sgf", "(;SZ[7])", "7.sgf: tabuleiro de 7x7"},
      {"long.sgf", nullptr,
       "long.sgf não é uma partida legível (linha 1, coluna 6009: mais de 1500 jogadas)"},
      {"fifo.sgf", nullptr, "não foi possível ler fifo.sgf ("},
  };
  // Opening a named pipe for plain reading waits until something writes to it, so the refusal has
  // to come without that wait.
  ASSERT_EQ(::mkfifo((m_dir / "fifo.sgf").c_str(), 0600), 0);
  {
    std::ofstream out(m_dir / "long.sgf");
    out << "(;SZ[9]";
    // One move past the limit. The opening takes 7 characters and a pass 4, so move 1501 begins at
    // column 7 + 4 * 1500 + 1 = 6008 and its letter stands at 6009. The end of the block closes
    // the stream before the file is read.
    for (int i = 0; i < 1501; ++i) out << (i % 2 ? ";W[]" : ";B[]");
    out << ")";
  }
  for (const Case& c : cases) {
    const fs::path path = m_dir / c.file;
    if (c.text) std::ofstream(path) << c.text;  // else missing, or written above
    const OpenedGame opened = openGameFile(path.string());
    EXPECT_FALSE(opened.record.has_value()) << c.file;
    // The refusal must begin with the expected text; what follows, such as the system's reason, is
    // left open.
    EXPECT_EQ(opened.refusal.rfind(c.refusal, 0), 0u) << opened.refusal << "\n" << c.refusal;
  }
  // In the client's language.
  setLanguage(Language::English);
  const std::string english = openGameFile((m_dir / "chess.sgf").string()).refusal;
  setLanguage(Language::Portuguese);
  EXPECT_EQ(english, "chess.sgf is not a readable game (line 1, column 3: not a Go game (GM[3]))");
  // A black stone set up in the root without HA is accepted and already stands in the start
  // position.
  std::ofstream(m_dir / "ok.sgf") << "(;FF[4]SZ[9]AB[cc];W[dd])";
  const OpenedGame ok = openGameFile((m_dir / "ok.sgf").string());
  ASSERT_TRUE(ok.record.has_value()) << ok.refusal;
  EXPECT_EQ(ok.record->size, 9);
  EXPECT_EQ(wire::cellAt(startPosition(*ok.record).board, 3, 3), kBlackCell);
}

}  // namespace
}  // namespace korvo::app
