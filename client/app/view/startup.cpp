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
#include "client/app/view/asset_loading.h"
#include "client/app/view/client.h"
#include "client/app/view/client_exit.h"
#include "client/app/view/frame.h"
#include "client/app/view/input.h"
#include "client/app/view/message_box.h"
#include "client/app/view/picking.h"
#include "client/app/view/review_input.h"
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

}  // namespace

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
  glutSpecialUpFunc(onSpecialKeyRelease);
  glutEntryFunc(onWindowEntry);
  glutWindowStatusFunc(onWindowStatus);
  c.pickList = glGenLists(1);
  buildPickList(c.pickList, c.flow.state().boardSize);
  resetBoardView(c);
  render::setupLights();
  prepareFrames(c);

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
    if (opened->record) showFileBoardSize(c.flow.state(), opened->record->size);
  }
  const int code = startClient(c);
  if (code != kExitNormal) endClient(code);
  chooseEngines(c.flow, argc, argv);
  c.flow.chooseOpponentNamed(settings.opponent);
  c.flow.chooseAdvisorNamed(settings.advisor);
  // Every way out of the main loop ends in exit(): the engines are told
  // quit and waited for there.
  std::atexit([] { client().flow.closeEngines(); });
  if (opened && opened->record)
    c.flow.openReview(std::move(*opened->record), gameFile);
  else if (opened)
    showErrorBox(messages::kOpenCaption, opened->refusal);
  c.window.run();
}

}  // namespace korvo::app
