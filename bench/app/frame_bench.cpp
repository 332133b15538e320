// Frames of the real client drawing code on the display of the environment
// (Mesa's software renderer under Xvfb in CI), without the frame cap: the
// temple game view with a full 19 x 19 board, flames and a falling stone
// with sparks, the universe view, the menu view, and everything start-up
// loads before the title menu. Needs DISPLAY and the built modelos/.
#include <benchmark/benchmark.h>

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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

// A running game: every point taken, one black stone at the top of its fall
// (which stays there, since no turn is pending) so its sparks show.
void fillBoard(Client& c) {
  ClientState& s = c.flow.state();
  s.menuShown = false;
  s.inGame = true;
  s.boardSize = 19;
  wire::ClientBoard& board = c.flow.history().live().board;
  for (int y = 1; y <= 19; ++y)
    for (int x = 1; x <= 19; ++x)
      wire::cellAt(board, x, y) = static_cast<uint8_t>((x + y) % 2 == 0 ? kWhiteCell : kBlackCell);
  wire::cellAt(board, kFallingX, kFallingY) = kFallingBlack;
}

void frame(benchmark::State& state, int scene, bool menu) {
  std::string why;
  if (!prepare(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  Client& c = client();
  useScene(c, scene);
  fillBoard(c);
  c.flow.state().menuShown = menu;
  for (auto _ : state) {
    if (menu)
      drawMenuView(c);
    else
      drawGameView(c, false);
    glutSwapBuffers();
    glFinish();
  }
}

void BM_GameViewTempleFullBoard(benchmark::State& state) { frame(state, kTempleScene, false); }
void BM_GameViewUniverseFullBoard(benchmark::State& state) { frame(state, kUniverseScene, false); }
void BM_MenuView(benchmark::State& state) { frame(state, kTempleScene, true); }

void BM_LoadToTitleMenu(benchmark::State& state) {
  std::string why;
  if (!prepare(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  Client& c = client();
  useScene(c, kTempleScene);
  c.flow.state().menuShown = true;
  c.flow.state().inGame = false;
  for (auto _ : state) {
    // Loading replaces what each model, font and system held.
    if (!loadModels(c) || !loadFonts(c) || !createParticles(c)) state.SkipWithError("load failed");
    drawMenuView(c);
    glutSwapBuffers();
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
BENCHMARK(BM_LoadToTitleMenu)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvo::app
