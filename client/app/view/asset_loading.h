#pragma once
// The assets the window draws with: the models of the lanterns, the board
// set and the scene set, the three fonts and the particle systems. A load
// that fails shows its box.

#include <string>
#include <string_view>

namespace korvo::render {
class Model;
}

namespace korvo::app {

struct Client;

// The start-up error box (caption "Erro") with `text`.
void showLoadError(std::string_view text);

// Loads a model, showing "Erro ao carregar <name>" when it fails.
bool loadModel(render::Model& model, const std::string& assetName);
// The two lantern models, then the board set, then the scene set.
bool loadModels(Client& c);
// Board and stones of the current board size.
bool loadBoardModels(Client& c);
// The camera in the start pose of the current board size.
void resetBoardView(Client& c);
// The models of the current board size, and the camera in its start pose.
void showBoardOfSize(Client& c);
// Once a frame: a game view whose board size changed (an opened game shows
// its own) gets its picking grid, models and start camera.
void followBoardSize(Client& c);
// The temple or universe set of the current scene; empties the other set.
bool loadScene(Client& c);
// The three fonts; on failure the box names the font file.
bool loadFonts(Client& c);
// The four particle systems with their textures and seedings.
bool createParticles(Client& c);

}  // namespace korvo::app
