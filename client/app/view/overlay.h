#pragma once
// The client's 2D drawing: the head-up display of the game view (turn,
// prisoners, clock, buttons), the score table, the waiting label, and the
// menu (credits line, title, item screens) with its 3D background.
//
// Each frame the window calls, with an OverlayFrame describing that frame:
//   game view:  Overlay::drawGameOverlay (2D state, HUD or waiting label)
//   menu view:  drawMenuBoard, drawMenuSwirl, then
//               Overlay::drawMenuOverlay (2D state, menu)
// and when picking, with its own pick projection already loaded:
//   pickScene:  Overlay::drawHud(frame, true)   (the buttons, names loaded)
//   pickMenu:   Overlay::drawMenu(frame, true)  (every item, names loaded)
// Drawing in picking form animates nothing.

#include <cstdint>
#include <functional>

#include "client/app/core/clock_hud.h"
#include "client/app/core/game_review.h"
#include "client/app/core/game_state.h"
#include "client/app/core/hud_layout.h"
#include "client/app/core/hud_model.h"
#include "client/app/core/menu_layout.h"
#include "wire/client_protocol.h"

namespace korvo::render {
class AppWindow;
class BitmapFont;
class Model;
class ParticleSystem;
}  // namespace korvo::render

namespace korvo::app {

// The three fonts: orange text (advance 25), title tiles (55), buttons (64).
struct OverlayFonts {
  const render::BitmapFont& orange;
  const render::BitmapFont& title;
  const render::BitmapFont& buttons;
};

// What the overlays read in one frame.
struct OverlayFrame {
  OverlayFonts fonts;
  const ClientState& state;
  HudModel hud;  // what the HUD and the score table show
  const wire::ScoreReport& score;
  int width = 800;  // window size in pixels
  int height = 600;
  int pickedName = 0;                  // PickName under the pointer, 0 for nothing
  int64_t clockSeconds = 0;            // what the HUD's clock shows: the seconds left
  bool clockWarns = false;             // the turn is in its last seconds
  const Label* hudLine = nullptr;      // the HUD's line of news, if one shows
  const GameReview* review = nullptr;  // the opened game, when one shows
  // Under a clock that loses on time, both colours' rows in place of the
  // turn's clock; under none, no clock.
  ClockRows clockRows{};
  bool noClock = false;
  bool hintButton = false;  // the advisor's hint is on offer
  Label leadLine{};         // who leads, while the analysis shows it
};

// 2D state: window pixels from the lower-left corner, depth test and
// lighting off, alpha blending, texturing on, the orange font bound.
void beginOverlay(const render::AppWindow& window, const render::BitmapFont& orange);
// Back to the 3D defaults: texturing off, lighting on, blending off, depth
// test on, additive blend function; the projection is popped.
void endOverlay(const render::AppWindow& window);

// Draws value's digits (orange font selected) so the last ends at x + 125,
// relative to the pen, which does not move.
void drawNumber(int value, float x, float y);
// Loads `name` and draws the button font's cell (cell + 1 when hovered) at
// (x, y); the button font must be selected.
void drawButton(int name, int cell, float x, float y, int pickedName);
// An opened game's facts, comment, refused move and move slider
// (review_hud_draw.cpp).
void drawReviewHud(const OverlayFrame& frame);
// The red label shown while a game is being set up, at (10, 10).
void drawWaitingLabel();
// The advisor's hint button (named, also in picking form) and the line of
// who leads, at the lower left (advice_view.h).
void drawAdviceHud(const OverlayFrame& frame, bool pickingForm);
// The HUD's line of news, if one shows, in the HUD column (hudLineText).
void drawHudLine(const OverlayFrame& frame);
// The notice of a file that could not be written, if one shows (at the
// bottom left, above where the connecting label goes).
void drawFileNotice(const OverlayFrame& frame);
// The menu's background board: the model upright at z = -2, from an
// identity modelview.
void drawMenuBoard(const render::Model& board);
// The menu's swirl half a unit before the board, from an identity
// modelview; advances it.
void drawMenuSwirl(render::ParticleSystem& particles);

// The overlays with the little state they animate: the HUD pulse and the
// credits line position.
class Overlay {
 public:
  // Game view, between the 3D drawing and the buffer swap: the HUD while a
  // game runs, else the waiting label, inside the 2D state.
  void drawGameOverlay(const render::AppWindow& window, const OverlayFrame& frame);
  // Menu view after the board and the swirl: the menu inside the 2D state.
  void drawMenuOverlay(const render::AppWindow& window, const OverlayFrame& frame);

  // The HUD of a running game inside a prepared 2D projection; in picking
  // form only the buttons, with their names.
  void drawHud(const OverlayFrame& frame, bool pickingForm);
  // The menu overlay inside a prepared 2D projection; in picking form
  // without the credits line and the title.
  void drawMenu(const OverlayFrame& frame, bool pickingForm);

  float pulse() const { return m_pulse.value(); }

 private:
  void drawInGameHud(const OverlayFrame& frame);
  void drawClock(const OverlayFrame& frame);
  void drawClockRows(const OverlayFrame& frame);
  void drawScoreTable(const OverlayFrame& frame);

  HudPulse m_pulse;
  CreditsScroll m_credits;
};

}  // namespace korvo::app
