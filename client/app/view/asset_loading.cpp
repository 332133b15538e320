/*
 * Reads models, fonts and particle sprites from the client's asset paths into the Client object.
 * The reason of a failed read goes to standard error, and for models and fonts a box names the
 * path as well. The loaders chain their steps and stop at the first failure, so one attempt shows
 * at most one box. The board set follows the board size in the flow's state: boardModelsSize
 * records the size last tried, and followBoardSize compares against it to decide whether to
 * reload.
 */
#include "client/app/view/asset_loading.h"

#include <span>
#include <string>
#include <string_view>

#include "client/app/core/board_coordinates.h"
#include "client/app/core/messages.h"
#include "client/app/core/scenes.h"
#include "client/app/view/client.h"
#include "client/app/view/message_box.h"
#include "client/app/view/picking.h"
#include "client/engine/error_line.h"
#include "client/render/asset_names.h"
#include "client/render/glyph_map.h"

namespace korvo::app {

namespace {

// One row of the font table. The pointer to member picks which font of Fonts the row fills, so
// loadFonts can treat all rows alike; the other fields are the arguments of its make call.
struct FontFile {
  render::BitmapFont Fonts::*font;
  std::string_view asset;
  unsigned columns;
  unsigned rows;
  float advance;
};

constexpr FontFile kFontFiles[] = {
    {&Fonts::orange, assets::kOrangeFont, render::kOrangeColumns, render::kOrangeRows, 25},
    {&Fonts::title, assets::kTitleFont, 4, 4, 55},
    {&Fonts::buttons, assets::kButtonFont, 4, 4, 64},
};

// The reason of a failure goes beside the system's own message, on standard
// error only.
bool reported(const render::LoadResult& result) {
  if (!result.ok) engine::writeErrorLine(result.reason);
  return result.ok;
}

// A particle system of `count` particles with its sprite.
bool makeParticles(render::ParticleSystem& system, unsigned count, float size, std::string_view sprite) {
  // The system is created before its sprite is read. A create that fails writes no line here,
  // since only the texture's result passes through reported.
  return system.create(count, size) && reported(system.readTexture(assets::clientPath(sprite)));
}

}  // namespace

void showLoadError(std::string_view text) { showErrorBox(messages::kLoadCaption, text); }

bool loadModel(render::Model& model, const std::string& assetName) {
  if (reported(model.read(assetName))) return true;
  showLoadError(std::string(messages::kCannotLoad.current()) + assetName);
  return false;
}

void resetBoardView(Client& c) {
  render::resetToBoardView(c.camera, boardViewHeight(c.flow.state().boardSize));
}

bool loadBoardModels(Client& c) {
  SceneModels& m = c.models;
  // Tried once per size: a failure has shown its box.
  c.boardModelsSize = c.flow.state().boardSize;
  const assets::BoardSet& set = assets::boardSet(c.flow.state().boardSize);
  return loadModel(m.board, assets::clientPath(set.board)) &&
         loadModel(m.whiteStone, assets::clientPath(set.whiteStone)) &&
         loadModel(m.blackStone, assets::clientPath(set.blackStone)) &&
         loadModel(m.whiteStoneLow, assets::clientPath(set.whiteStoneLow)) &&
         loadModel(m.blackStoneLow, assets::clientPath(set.blackStoneLow));
}

void showBoardOfSize(Client& c) {
  // A failed reload has shown its box; the models that failed stay empty.
  loadBoardModels(c);
  // The board's start camera, as a new run would show it.
  c.input.tilt = c.input.lookPitch = c.input.lookYaw = 0;
  resetBoardView(c);
}

void followBoardSize(Client& c) {
  const ClientState& s = c.flow.state();
  // The menu's choices are loaded when confirmed.
  if (s.menuShown || s.boardSize == c.boardModelsSize) return;
  buildPickList(c.pickList, s.boardSize);
  showBoardOfSize(c);
}

bool loadScene(Client& c) {
  // Every slot is emptied first: a scene that names fewer models than the one before it would
  // otherwise keep the old scene's last ones.
  for (render::Model& model : c.models.scene) model.clear();
  const std::span<const std::string_view> names = sceneOf(c.flow.state().scene).modelNames();
  // Name i goes into slot i, so a scene's list must not be longer than the array.
  for (size_t i = 0; i < names.size(); ++i)
    if (!loadModel(c.models.scene[i], assets::clientPath(names[i]))) return false;
  return true;
}

bool loadModels(Client& c) {
  return loadModel(c.models.paperLantern, assets::clientPath(assets::kLanternPaper)) &&
         loadModel(c.models.lanternStand, assets::clientPath(assets::kLanternStand)) && loadBoardModels(c) &&
         loadScene(c);
}

bool loadFonts(Client& c) {
  for (const FontFile& file : kFontFiles) {
    const std::string path = assets::clientPath(file.asset);
    if (!reported((c.fonts.*file.font).make(path, file.columns, file.rows, file.advance))) {
      showLoadError(std::string(messages::kCannotLoad.current()) + path);
      return false;
    }
  }
  return true;
}

bool createParticles(Client& c) {
  Particles& p = c.particles;
  // Each system is created, given its sprite and seeded before the next one starts; a false from
  // any step ends the chain and leaves the later systems untouched.
  return makeParticles(p.sparkles, 200, 0.01f, assets::kSparkSprite) &&
         p.sparkles.initFountain(0.005f, 0.03f, 0.005f, 100) &&
         makeParticles(p.menu, 200, 0.01f, assets::kSparkSprite) &&
         p.menu.initSwirl(0.01f, 5.0f, 0.0314f, 5000) &&
         makeParticles(p.stars, 1000, 0.02f, assets::kStarSprite) && p.stars.initScatter(300, 5.0f, 0, 100) &&
         makeParticles(p.flames, 200, 0.04f, assets::kSparkSprite) &&
         p.flames.initFountain(0.01f, 0.02f, 0.01f, 100);
}

}  // namespace korvo::app
