#include "client/app/view/startup.h"

#include <GL/freeglut.h>

#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "client/app/core/command_line.h"
#include "client/app/core/messages.h"
#include "client/app/core/platform_memory.h"
#include "client/app/core/settings_file.h"
#include "client/app/view/frame.h"
#include "client/app/view/message_box.h"
#include "client/app/view/picking.h"
#include "client/engine/child_process.h"
#include "client/engine/engine_paths.h"
#include "client/engine/error_line.h"
#include "client/engine/platform_process.h"
#include "client/render/lights.h"
#include "client/render/paths.h"

namespace korvo::app {

namespace {

constexpr unsigned kWindowX = 100;
constexpr unsigned kWindowY = 100;
constexpr unsigned kWindowWidth = 800;
constexpr unsigned kWindowHeight = 600;

constexpr const char* kSparkTexture = "modelos\\particula.tga";
constexpr const char* kStarTexture = "modelos\\estrela.tga";

struct FontFile {
  render::BitmapFont Fonts::*font;
  const char* path;
  unsigned columns;
  unsigned rows;
  float advance;
};

constexpr FontFile kFontFiles[] = {
    {&Fonts::orange, "modelos\\fmorange.tga", render::kOrangeColumns, render::kOrangeRows, 25},
    {&Fonts::title, "modelos\\fmtitle.tga", 4, 4, 55},
    {&Fonts::buttons, "modelos\\fmbotaos.tga", 4, 4, 64},
};

void showLoadError(std::string_view text) { showErrorBox(messages::kLoadCaption, text); }

// The reason of a failure goes beside the system's own message, on standard
// error only.
bool reported(const render::LoadResult& result) {
  if (!result.ok) engine::writeErrorLine(result.reason);
  return result.ok;
}

// A particle system of `count` particles with its sprite.
bool makeParticles(render::ParticleSystem& system, unsigned count, float size, const char* texture) {
  return system.create(count, size) && reported(system.readTexture(texture));
}

}  // namespace

bool loadModel(render::Model& model, const std::string& assetName) {
  if (reported(model.read(assetName))) return true;
  showLoadError(std::string(messages::kCannotLoad.current()) + assetName);
  return false;
}

bool loadBoardModels(Client& c) {
  SceneModels& m = c.models;
  if (c.flow.state().boardSize == 9) {
    return loadModel(m.board, "modelos\\tabuleiro_9x9.3DS") &&
           loadModel(m.whiteStone, "modelos\\peca_branca_9x9.3DS") &&
           loadModel(m.blackStone, "modelos\\peca_preta_9x9.3DS") &&
           loadModel(m.whiteStoneLow, "modelos\\peca_branca_9x9_simples.3DS") &&
           loadModel(m.blackStoneLow, "modelos\\peca_preta_9x9_simples.3DS");
  }
  return loadModel(m.board, "modelos\\tabuleiro_19x19.3DS") &&
         loadModel(m.whiteStone, "modelos\\peca_branca_19x19.3DS") &&
         loadModel(m.blackStone, "modelos\\peca_preta_19x19.3DS") &&
         loadModel(m.whiteStoneLow, "modelos\\peca_branca_19x19_simples.3DS") &&
         loadModel(m.blackStoneLow, "modelos\\peca_preta_19x19_simples.3DS");
}

bool loadScene(Client& c) {
  SceneModels& m = c.models;
  if (c.flow.state().scene == kTempleScene) {
    m.earth.clear();
    m.moon.clear();
    return loadModel(m.temple, "modelos\\templo_dentro.3DS") &&
           loadModel(m.figure, "modelos\\shugenja.3DS") && loadModel(m.screen, "modelos\\byoubu.3DS") &&
           loadModel(m.secondScreen, "modelos\\byoubu2.3DS") && loadModel(m.pots, "modelos\\potes.3DS");
  }
  for (render::Model* model : {&m.temple, &m.figure, &m.screen, &m.secondScreen, &m.pots}) model->clear();
  return loadModel(m.earth, "modelos\\terra.3DS") && loadModel(m.moon, "modelos\\lua.3DS");
}

bool loadModels(Client& c) {
  return loadModel(c.models.paperLantern, "modelos\\andom_papel.3DS") &&
         loadModel(c.models.lanternStand, "modelos\\andom_madeira.3DS") && loadBoardModels(c) && loadScene(c);
}

bool loadFonts(Client& c) {
  for (const FontFile& file : kFontFiles) {
    if (!reported((c.fonts.*file.font).make(file.path, file.columns, file.rows, file.advance))) {
      showLoadError(std::string(messages::kCannotLoad.current()) + file.path);
      return false;
    }
  }
  return true;
}

bool createParticles(Client& c) {
  Particles& p = c.particles;
  return makeParticles(p.sparkles, 200, 0.01f, kSparkTexture) &&
         p.sparkles.initFountain(0.005f, 0.03f, 0.005f, 100) &&
         makeParticles(p.menu, 200, 0.01f, kSparkTexture) && p.menu.initSwirl(0.01f, 5.0f, 0.0314f, 5000) &&
         makeParticles(p.stars, 1000, 0.02f, kStarTexture) && p.stars.initScatter(300, 5.0f, 0, 100) &&
         makeParticles(p.flames, 200, 0.04f, kSparkTexture) &&
         p.flames.initFountain(0.01f, 0.02f, 0.01f, 100);
}

int startClient(Client& c) {
  keepFreedMemory();
  c.window.configure("Korvo", kWindowX, kWindowY, kWindowWidth, kWindowHeight, displayFrame);
  c.window.open();
  // A click on the window's close box ends the program through GLUT.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_EXIT);
  for (bool& down : c.input.buttonDown) down = false;
  c.window.setMouseFunction(onMouseButton);
  c.window.setMotionFunction(onDrag);
  c.window.setPassiveMotionFunction(onPassiveMotion);
  setKeyRepeat(false);
  c.window.setKeyboardUpFunction(onKeyRelease);
  c.window.setKeyboardFunction(onKeyPress);
  glutSpecialFunc(onSpecialKey);
  c.pickList = glGenLists(1);
  buildPickList(c.pickList, c.flow.state().boardSize);
  render::resetToBoardView(c.camera);
  render::setupLights();
  enableFramePacing();

  if (!loadModels(c)) return kExitModel;
  if (!loadFonts(c)) return kExitFont;
  if (!createParticles(c)) {
    showLoadError(messages::kParticles);
    return kExitParticles;
  }
  ServerLink& link = c.flow.link();
  if (!link.lookUpServerAddress()) {
    showLoadError(messages::kAddress);
    return kExitAddress;
  }
  if (!link.createSyncObjects()) {
    showLoadError(messages::kEvents);
    return kExitEvents;
  }
  c.flow.history().reset();
  if (!link.startNetworkThread()) {
    showLoadError(messages::kThread);
    link.closeSyncObjects();
    return kExitThread;
  }
  return kExitNormal;
}

namespace {

// modelos/ beside the program, then in ../share/korvo from it, then in the
// working folder: the first that has it serves every asset.
void chooseAssetRoot() {
  std::vector<std::string> folders;
  if (const std::string program = engine::programFolder(); !program.empty()) {
    folders.push_back(program);
    folders.push_back(program + "/../share/korvo");
  }
  folders.push_back("");
  render::setAssetRoot(render::firstFolderWithAssets(folders));
}

}  // namespace

int runClient(int argc, char** argv) {
  // Before any thread starts: whatever the engines start is ours to end,
  // and SIGTERM, SIGINT and SIGHUP end it before the client goes.
  engine::becomeSubreaper();
  engine::endBySignalsThrough(engine::endAllChildren);
  setLanguage(localeLanguage());
  chooseAssetRoot();
  const Settings settings = loadSettings(settingsPath());
  applySettings(settings, client().flow.state());
  const char* gameFile = gameFileArgument(argc, argv);
  Client& c = client();
  std::optional<OpenedGame> opened;
  if (gameFile != nullptr) {
    opened = openGameFile(gameFile);
    // A game read whole though cut short: said once, and the game opens.
    if (!opened->warning.empty()) engine::writeErrorLine("Korvo: " + opened->warning);
    // Start-up builds the picking grid and loads the board of this size.
    if (opened->record) c.flow.state().boardSize = opened->record->size;
  }
  const int code = startClient(c);
  if (code != kExitNormal) endClient(code);
  chooseEngines(c.flow, argc, argv);
  c.flow.chooseOpponentNamed(settings.opponent);
  // Every way out of the main loop ends in exit(): the engines are told
  // quit and waited for there.
  std::atexit([] { client().flow.closeEngines(); });
  if (opened && opened->record)
    c.flow.openReview(std::move(*opened->record));
  else if (opened)
    showErrorBox(messages::kOpenCaption, opened->refusal);
  c.window.run();
}

void endClient(int code) {
  // The driver frees its buffers with the context, not at process exit.
  if (client().window.windowId() != 0) glutDestroyWindow(client().window.windowId());
  std::exit(code);
}

void exitServerLost() {
  showErrorBox(messages::kServerCaption, messages::kServerLost);
  endClient(kExitNormal);
}

}  // namespace korvo::app
