// Frames of the real client drawing code on the display of the environment
// (Mesa's software renderer under Xvfb in CI), without the frame cap, shown
// as the client shows them. The views, each with a full 19 x 19 board:
//   temple, universe   a running game, one stone at the top of its fall;
//   menu, title        the in-game menu and the title screen;
//   temple-turning     the camera turns a hair every frame;
//   temple-dragged     the camera dragged with the middle button, in and out,
//                      its pose changing every frame;
//   score              a finished game's score table over its territory,
//                      the winner's name pulsing;
//   replay             the finished game replayed, a stone falling at a time;
//   temple-territory   the running game with the analysis on: the HUD's
//                      line of who leads, every point's owner drawn, the
//                      groups reckoned dead (a third of the board) as ghosts;
//   floor              a trivial frame (clear, one triangle, shown): the
//                      software renderer's own cost of a frame.
// And everything start-up loads before the title menu. Needs DISPLAY and
// the built modelos/.
//
// The CPU column is the drawing thread's own time; process_ms is the whole
// process per frame (getrusage), which includes the software renderer's
// rasteriser threads, and thread_ms the drawing thread's again, both in
// milliseconds. With KORVO_BENCH_PICTURES set to a folder, each view first
// draws 120 frames (or KORVO_BENCH_PICTURE_FRAMES) and saves the last as
// <view>.ppm there, for
// comparing pictures (run one view per process: the particles are shared).
// KORVO_BENCH_PLAIN=1 draws every frame whole and in full detail, which is
// what the pictures of the cheaper frames are compared with.
#include <benchmark/benchmark.h>

#include <GL/freeglut.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/app/core/platform_cpu_time.h"
#include "client/app/core/platform_memory.h"
#include "client/app/view/asset_loading.h"
#include "client/app/view/client.h"
#include "client/app/view/frame.h"
#include "client/app/view/input.h"
#include "client/render/camera.h"
#include "client/render/lights.h"
#include "gtp/analysis.h"

namespace korvo::app {
namespace {

constexpr int kFallingX = 10;
constexpr int kFallingY = 10;

// Opens the one window of the process and loads everything once; false
// (with the reason) when there is no display or no modelos/.
bool prepare(std::string& why) {
  static bool tried = false;
  static bool ready = false;
  static std::string reason;
  if (!tried) {
    tried = true;
    const char* bin = std::getenv("KORVO_BIN");
    const std::string folder = bin != nullptr ? bin : "../bin";
    if (std::getenv("DISPLAY") == nullptr) {
      reason = "no X display";
    } else if (::chdir(folder.c_str()) != 0) {
      reason = "no folder " + folder;
    } else {
      keepFreedMemory();
      Client& c = client();
      c.window.configure("Korvo", 100, 100, 800, 600, displayFrame);
      c.window.open();
      prepareFrames(c);
      c.plainFrames = std::getenv("KORVO_BENCH_PLAIN") != nullptr;
      // The projection and viewport come with the first reshape, which the
      // main loop would deliver.
      c.window.reshape(800, 600);
      // The camera and lights start-up sets, so the frame shows the board
      // as a player sees it.
      render::resetToBoardView(c.camera);
      render::setupLights();
      ready = loadModels(c) && loadFonts(c) && createParticles(c);
      if (!ready) reason = "the models, fonts or particles did not load";
    }
  }
  why = reason;
  return ready;
}

void useScene(Client& c, int scene) {
  if (c.flow.state().scene == scene) return;
  c.flow.state().scene = scene;
  loadScene(c);
}

void setCell(wire::ClientBoard& board, int x, int y, int cell) {
  wire::cellAt(board, x, y) = static_cast<uint8_t>(cell);
}

// A running game while the computer thinks: every point taken, one black
// stone at the top of its fall (which stays there, since no turn is
// pending) so its sparks show.
void fillBoard(Client& c) {
  ClientState& s = c.flow.state();
  s.menuShown = false;
  s.phase = {Phase::Playing, Waiting::Server};
  s.boardSize = 19;
  // No turn has started on the game's clock: it shows 0:00 in every frame,
  // so that pictures of two runs compare.
  wire::ClientBoard& board = c.flow.history().live().board;
  for (int y = 1; y <= 19; ++y)
    for (int x = 1; x <= 19; ++x) setCell(board, x, y, (x + y) % 2 == 0 ? kWhiteCell : kBlackCell);
  setCell(board, kFallingX, kFallingY, kFallingBlack);
}

// The running game analysed: black owns the left of the board, white the
// right, each by more the nearer its edge, so the stones of the other
// colour there are dead.
void showTerritory(Client& c) {
  fillBoard(c);
  gtp::Analysis a;
  a.moves.push_back({gtp::Vertex::at(10, 10), 500, 0.62, 3.5, 0.1, 0, {gtp::Vertex::at(10, 10)}});
  for (int y = 1; y <= 19; ++y)
    for (int x = 1; x <= 19; ++x) a.ownership.push_back(static_cast<float>(10 - x) / 9.0f);
  c.flow.advice().showWithoutEngine(std::move(a));
}

// A finished game as the score table shows it: black's wall on columns 5 to
// 9 and its territory left of it, white's wall on 10 to 14 and its
// territory right of it (171 points of territory, drawn translucent).
int finishedCell(int x) {
  if (x <= 4) return kDeadBlackCell;
  if (x <= 9) return kBlackCell;
  if (x <= 14) return kWhiteCell;
  return kDeadWhiteCell;
}

void showScoreTable(Client& c) {
  fillBoard(c);
  ClientState& s = c.flow.state();
  wire::ClientBoard& board = c.flow.history().live().board;
  for (int y = 1; y <= 19; ++y)
    for (int x = 1; x <= 19; ++x) setCell(board, x, y, finishedCell(x));
  s.phase = {Phase::Counted, Waiting::Nothing};
}

// The points of the replayed game in the order played, and where the
// replay starts again once it has shown the last move: a board already
// two-thirds full.
constexpr int kReplayMoves = 361;
constexpr int kReplayRestart = 240;

// A game of 361 moves replayed: the points filled column by column from the
// middle out, black on columns 1 to 9 and white on the rest, then the
// finished position of showScoreTable.
void startReplay(Client& c) {
  showScoreTable(c);
  GameHistory& h = c.flow.history();
  const BoardState finished = h.live();
  h.reset();
  h.dropLast(1);
  BoardState record;
  for (int i = 0; i < kReplayMoves; ++i) {
    const int column = i / 19;
    const int x = column % 2 == 0 ? 10 + column / 2 : 9 - column / 2;
    const int y = i % 19 + 1;
    const int cell = x <= 9 ? kBlackCell : kWhiteCell;
    record.animationBoard = record.board;
    setCell(record.animationBoard, x, y, cell + kFallingOffset);
    setCell(record.board, x, y, cell);
    record.moveX = x;
    record.moveY = y;
    ++record.moveNumber;
    h.append(record);
  }
  h.append(finished);
  c.flow.startReplay();
  c.flow.state().replayIndex = static_cast<int>(GameHistory::kFirstMove) + kReplayRestart;
}

constexpr double kMillisecondsPerSecond = 1e3;

double threadSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The back buffer as a binary PPM, top row first.
void savePicture(const std::string& path, int width, int height) {
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::fprintf(f, "P6\n%d %d\n255\n", width, height);
  const size_t row = static_cast<size_t>(width) * 3;
  for (int y = height - 1; y >= 0; --y) std::fwrite(&rgb[static_cast<size_t>(y) * row], 1, row, f);
  std::fclose(f);
}

// What a view changes before each of its frames.
enum class Motion {
  None,
  Turning,  // the view turns by a hair, to and fro
  Dragged,  // the middle button drags the camera forward and back
  Replay,   // the replay runs on, and starts again when it ends
};

struct View {
  const char* name;
  int scene = kTempleScene;
  bool menu = false;
  Motion motion = Motion::None;
  void (*setUp)(Client&) = fillBoard;
};

// A drag of kDragStep pixels a frame, turning back every kDragFrames frames:
// the pointer goes up and the camera 0.8 units back from the board, then
// down and in again.
constexpr int kDragStep = 2;
constexpr int kDragFrames = 40;
constexpr int kDragX = 400;
constexpr int kDragY = 300;
constexpr float kTurn = 0.001f;

// Counted across repetitions, so that no two frames in a row share a view.
int g_frames = 0;

void step(Client& c, Motion motion) {
  ++g_frames;
  switch (motion) {
    case Motion::None: break;
    case Motion::Turning: c.input.lookYaw = kTurn * static_cast<float>(1 + g_frames % 2); break;
    case Motion::Dragged: {
      const bool up = (g_frames / kDragFrames) % 2 == 0;
      onDrag(kDragX, c.input.lastY + (up ? -kDragStep : kDragStep));
      break;
    }
    case Motion::Replay:
      if (c.flow.state().phase.phase != Phase::Replay) {
        c.flow.startReplay();
        c.flow.state().replayIndex = static_cast<int>(GameHistory::kFirstMove) + kReplayRestart;
      }
      break;
  }
}

void drawView(Client& c, const View& view) {
  step(c, view.motion);
  if (view.menu)
    drawMenuView(c);
  else
    drawGameView(c, false);
}

constexpr int kPictureFrames = 120;

// KORVO_BENCH_PICTURE_FRAMES overrides kPictureFrames (a quicker test).
int pictureFrames() {
  const char* frames = std::getenv("KORVO_BENCH_PICTURE_FRAMES");
  const int n = frames != nullptr ? std::atoi(frames) : 0;
  return n > 0 ? n : kPictureFrames;
}

void savePictureOnce(Client& c, const View& view) {
  static std::vector<std::string> saved;
  const char* folder = std::getenv("KORVO_BENCH_PICTURES");
  if (folder == nullptr || std::find(saved.begin(), saved.end(), view.name) != saved.end()) return;
  saved.emplace_back(view.name);
  const int frames = pictureFrames();
  for (int i = 0; i < frames; ++i) {
    drawView(c, view);
    if (i + 1 < frames) presentFrame(c);
  }
  glFinish();
  savePicture(std::string(folder) + "/" + view.name + ".ppm", static_cast<int>(c.window.width()),
              static_cast<int>(c.window.height()));
}

void setCounters(benchmark::State& state, double process0, double thread0) {
  const double process = processCpuSeconds() - process0;
  const double thread = threadSeconds() - thread0;
  state.counters["process_ms"] =
      benchmark::Counter(process * kMillisecondsPerSecond, benchmark::Counter::kAvgIterations);
  state.counters["thread_ms"] =
      benchmark::Counter(thread * kMillisecondsPerSecond, benchmark::Counter::kAvgIterations);
}

void frame(benchmark::State& state, const View& view) {
  std::string why;
  if (!prepare(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  Client& c = client();
  useScene(c, view.scene);
  view.setUp(c);
  c.flow.state().menuShown = view.menu;
  c.input.lastX = kDragX;
  c.input.lastY = kDragY;
  c.input.buttonDown[kMiddleButton] = view.motion == Motion::Dragged;
  savePictureOnce(c, view);
  glFinish();
  const double process0 = processCpuSeconds();
  const double thread0 = threadSeconds();
  for (auto _ : state) {
    drawView(c, view);
    presentFrame(c);
    glFinish();
  }
  setCounters(state, process0, thread0);
  // How the moving frames were drawn at the end: reduced (1) or not (0).
  state.counters["reduced"] = c.movingChoice.reduced() ? 1 : 0;
  c.input.lookYaw = 0;
  c.input.buttonDown[kMiddleButton] = false;
  render::resetToBoardView(c.camera);
}

// The title screen: no game behind the menu.
void showTitle(Client& c) {
  fillBoard(c);
  c.flow.state().phase = {};
  c.flow.state().menuScreen = kMainScreen;
}

void BM_GameViewTempleFullBoard(benchmark::State& state) { frame(state, {"temple"}); }
void BM_GameViewUniverseFullBoard(benchmark::State& state) { frame(state, {"universe", kUniverseScene}); }
void BM_MenuView(benchmark::State& state) { frame(state, {"menu", kTempleScene, true}); }
void BM_TitleMenuView(benchmark::State& state) {
  frame(state, {"title", kTempleScene, true, Motion::None, showTitle});
}
void BM_ScoreTableView(benchmark::State& state) {
  frame(state, {"score", kTempleScene, false, Motion::None, showScoreTable});
}
void BM_ReplayView(benchmark::State& state) {
  frame(state, {"replay", kTempleScene, false, Motion::Replay, startReplay});
}
void BM_GameViewTempleTerritory(benchmark::State& state) {
  frame(state, {"temple-territory", kTempleScene, false, Motion::None, showTerritory});
  client().flow.advice().endGame();  // the views after it show no analysis
}
void BM_GameViewTempleTurning(benchmark::State& state) {
  frame(state, {"temple-turning", kTempleScene, false, Motion::Turning});
}
void BM_GameViewTempleDragged(benchmark::State& state) {
  frame(state, {"temple-dragged", kTempleScene, false, Motion::Dragged});
}

// What a trivial GL program pays per frame in the same window: a clear,
// one small triangle, the frame shown as the client shows it.
void BM_FloorFrame(benchmark::State& state) {
  std::string why;
  if (!prepare(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  Client& c = client();
  glFinish();
  const double process0 = processCpuSeconds();
  const double thread0 = threadSeconds();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_TRIANGLES);
    glVertex3f(0, 0, -3);
    glVertex3f(0.1f, 0, -3);
    glVertex3f(0, 0.1f, -3);
    glEnd();
    presentFrame(c);
    glFinish();
  }
  setCounters(state, process0, thread0);
  // The next view draws its picture whole.
  c.backBufferKept = false;
}

void BM_LoadToTitleMenu(benchmark::State& state) {
  std::string why;
  if (!prepare(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  Client& c = client();
  useScene(c, kTempleScene);
  c.flow.state().menuShown = true;
  c.flow.state().phase = {};
  for (auto _ : state) {
    // Loading replaces what each model, font and system held.
    if (!loadModels(c) || !loadFonts(c) || !createParticles(c)) state.SkipWithError("load failed");
    drawMenuView(c);
    presentFrame(c);
    glFinish();
  }
}

BENCHMARK(BM_GameViewTempleFullBoard)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameViewUniverseFullBoard)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuView)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleMenuView)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScoreTableView)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayView)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameViewTempleTerritory)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameViewTempleTurning)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameViewTempleDragged)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadToTitleMenu)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvo::app
