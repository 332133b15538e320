// Frames of the real client drawing code on the display of the environment
// (Mesa's software renderer under Xvfb in CI), without the frame cap: the
// temple game view with a full 19 x 19 board, flames and a falling stone
// with sparks, the universe view, the menu view, the temple view with a
// camera that turns every frame (so each frame draws everything), and
// everything start-up loads before the title menu. Frames are shown as the
// client shows them. Needs DISPLAY and the built modelos/.
//
// The CPU column is the drawing thread's own time; process_ms is the whole
// process per frame (getrusage), which includes the software renderer's
// rasteriser threads, and thread_ms the drawing thread's again, both in
// milliseconds. With KORVO_BENCH_PICTURES set to a folder, each view first
// draws kPictureFrames frames and saves the last as <view>.ppm there, for
// comparing pictures (run one view per process: the particles are shared).
#include <benchmark/benchmark.h>

#include <GL/freeglut.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/app/frame.h"
#include "client/app/platform_memory.h"
#include "client/app/startup.h"
#include "client/render/camera.h"
#include "client/render/lights.h"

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
      enableFramePacing();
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

// A running game while the computer thinks: every point taken, one black
// stone at the top of its fall (which stays there, since no turn is
// pending) so its sparks show.
void fillBoard(Client& c) {
  ClientState& s = c.flow.state();
  s.menuShown = false;
  s.phase = {Phase::Playing, Waiting::Server};
  s.boardSize = 19;
  wire::ClientBoard& board = c.flow.history().live().board;
  for (int y = 1; y <= 19; ++y)
    for (int x = 1; x <= 19; ++x)
      wire::cellAt(board, x, y) = static_cast<uint8_t>((x + y) % 2 == 0 ? kWhiteCell : kBlackCell);
  wire::cellAt(board, kFallingX, kFallingY) = kFallingBlack;
}

constexpr double kMillisecondsPerSecond = 1e3;

double processSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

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

void drawView(Client& c, bool menu) {
  if (menu)
    drawMenuView(c);
  else
    drawGameView(c, false);
}

constexpr int kPictureFrames = 120;

void savePictureOnce(Client& c, bool menu, const std::string& view) {
  static std::vector<std::string> saved;
  const char* folder = std::getenv("KORVO_BENCH_PICTURES");
  if (folder == nullptr || std::find(saved.begin(), saved.end(), view) != saved.end()) return;
  saved.push_back(view);
  for (int i = 0; i < kPictureFrames; ++i) {
    drawView(c, menu);
    if (i + 1 < kPictureFrames) presentFrame(c);
  }
  glFinish();
  savePicture(std::string(folder) + "/" + view + ".ppm", static_cast<int>(c.window.width()),
              static_cast<int>(c.window.height()));
}

// With `moving`, the view turns by a hair every frame, so no frame can
// reuse the still part of the one before (a player turning the camera);
// with `title`, the menu is the title screen, with no game behind it.
void frame(benchmark::State& state, int scene, bool menu, const char* view, bool moving = false,
           bool title = false) {
  std::string why;
  if (!prepare(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  Client& c = client();
  useScene(c, scene);
  fillBoard(c);
  c.flow.state().menuShown = menu;
  if (title) {
    c.flow.state().phase = {};
    c.flow.state().menuScreen = kMainScreen;
  }
  savePictureOnce(c, menu, view);
  glFinish();
  const double process0 = processSeconds();
  const double thread0 = threadSeconds();
  constexpr float kTurn = 0.001f;
  // Counted across repetitions, so that no two frames in a row share a view.
  static int turns = 0;
  for (auto _ : state) {
    if (moving) c.input.lookYaw = kTurn * static_cast<float>(1 + ++turns % 2);
    drawView(c, menu);
    presentFrame(c);
    glFinish();
  }
  c.input.lookYaw = 0;
  const double process = processSeconds() - process0;
  const double thread = threadSeconds() - thread0;
  state.counters["process_ms"] =
      benchmark::Counter(process * kMillisecondsPerSecond, benchmark::Counter::kAvgIterations);
  state.counters["thread_ms"] =
      benchmark::Counter(thread * kMillisecondsPerSecond, benchmark::Counter::kAvgIterations);
}

void BM_GameViewTempleFullBoard(benchmark::State& state) { frame(state, kTempleScene, false, "temple"); }
void BM_GameViewUniverseFullBoard(benchmark::State& state) {
  frame(state, kUniverseScene, false, "universe");
}
void BM_MenuView(benchmark::State& state) { frame(state, kTempleScene, true, "menu"); }
// The menu a player meets first: the title screen before any game.
void BM_TitleMenuView(benchmark::State& state) { frame(state, kTempleScene, true, "title", false, true); }
void BM_GameViewTempleTurning(benchmark::State& state) {
  frame(state, kTempleScene, false, "temple-turning", true);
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
BENCHMARK(BM_GameViewTempleTurning)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadToTitleMenu)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvo::app
