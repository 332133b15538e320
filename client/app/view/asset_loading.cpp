#include "client/app/view/asset_loading.h"

#include "client/app/core/board_coordinates.h"
#include "client/app/core/messages.h"
#include "client/app/view/client.h"
#include "client/app/view/message_box.h"
#include "client/app/view/picking.h"
#include "client/engine/error_line.h"
#include "client/render/glyph_map.h"

namespace korvo::app {

namespace {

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

}  // namespace korvo::app
