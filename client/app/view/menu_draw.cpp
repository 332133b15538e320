/*
 * Draws the menu in two layers: a 3D board with a particle swirl before it, and the flat overlay
 * of credits, logo, panel, items and time row. drawMenu serves both the visible frame and picking,
 * and the picking form leaves out the credits, logo and panel. Items go through the same layout in
 * both, so what is picked matches what is seen.
 */
#include <GL/gl.h>

#include <array>

#include "client/app/core/labels.h"
#include "client/app/core/menu_layout.h"
#include "client/app/view/overlay.h"
#include "client/app/view/overlay_gl.h"
#include "client/render/bitmap_font.h"
#include "client/render/glyph_map.h"
#include "client/render/model.h"
#include "client/render/particle_system.h"
#include "client/render/render_state.h"

namespace korvo::app {

namespace {

constexpr float kTitleX = -220;
constexpr float kTitleY = -32;
constexpr std::array<uint8_t, 8> kTitleTiles = {0, 1, 2, 3, 4, 5, 6, 7};

constexpr float kBoardZ = -2.0f;
// At -1.5 the swirl is nearer the eye than the board at -2, as the view looks down negative z.
constexpr float kSwirlZ = kBoardZ + 0.5f;
constexpr float kSwirlColour[3] = {0.0f, 0.47f, 1.0f};

// The time limit on the options screen as minutes and seconds, or the
// time being typed.
void drawTimeRow(const ClientState& s) {
  drawLabelAt(labels::kMinutes, TimeRow::kLabelX, TimeRow::kY);
  // Typed and stored times are laid out against the same end, so the row keeps its right edge
  // while typing.
  drawCells(s.timeEntry.typing() ? typedTimeCells(s.timeEntry.text(), TimeRow::kSecondsEnd)
                                 : clockCells(s.timeLimit, TimeRow::kSecondsEnd),
            TimeRow::kY);
}

}  // namespace

void Overlay::drawMenu(const OverlayFrame& frame, bool pickingForm) {
  const ClientState& s = frame.state;
  const int screen = shownScreen(s);
  const OverlayPlace place = menuPlace(frame.width, frame.height);
  // Window width in menu units: 1200 pixels at scale 1.5 are 800 units.
  const float unitsWide = static_cast<float>(frame.width) / place.scale;
  setColour(screen == kMainScreen ? Tint::White : Tint::Red);

  if (!pickingForm) {
    // Moved on only in the visible form, so picking does not hurry the credits. They are drawn
    // before the menu's transform and so take its scale as an argument.
    m_credits.step(frame.width);
    drawLabelAt(labels::kCredits, static_cast<float>(m_credits.x()), 0, place.scale);
  }

  glPushMatrix();
  glTranslatef(place.x, place.y, 0);
  glScalef(place.scale, place.scale, 1);
  if (!pickingForm && (screen == kMainScreen || showsGame(s.phase))) {
    // The logo in its own colours, whatever tint the credits left set.
    setColour(Tint::White);
    frame.fonts.title.select(0);
    glPushMatrix();
    glTranslatef(kTitleX, kTitleY, 0);
    render::drawText(kTitleTiles.data(), kTitleTiles.size());
    glPopMatrix();
    frame.fonts.orange.select(0);
  }

  const MenuItems shown = menuItems(s);
  // The panel takes no name: picked, it would hide the items on it.
  if (!pickingForm) {
    const MenuPanel panel = menuPanel(s, shown, unitsWide, glyphBoxOf(frame.fonts.orange, kGlyphAdvance));
    if (panel.shown) drawPanel(panel.units);
  }
  setColour(Tint::White);
  for (size_t i = 0; i < shown.count; ++i) {
    const MenuItem& item = shown.items[i];
    const Placement at = placeItem(item, frame.pickedName, unitsWide);
    // The name must be loaded before the label is drawn; a marker drawn after it shares the name,
    // so it picks the same item.
    glLoadName(static_cast<GLuint>(item.name));
    setColour(item.tint);
    drawLabelAt(*item.text, at.x, at.y, at.scale);
    if (const auto marker = chosenMarker(item, unitsWide))
      drawLabelAt(*marker->text, marker->at.x, marker->at.y, marker->at.scale);
  }
  // The time row below is not an item and must not answer to the last one's name.
  glLoadName(0);
  if (screen == kOptionsScreen) {
    setColour(Tint::White);
    drawTimeRow(s);
  }
  glPopMatrix();
}

void drawMenuBoard(const render::Model& board) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glPushMatrix();
  glTranslatef(0, 0, kBoardZ);
  // Turns the model's +y side towards the eye, so the board is seen from above.
  glRotatef(90, 1, 0, 0);
  board.draw();
  glPopMatrix();
}

void drawMenuSwirl(render::ParticleSystem& particles) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glPushMatrix();
  glTranslatef(0, 0, kSwirlZ);
  render::beginTransparentPass();
  // Additive blending: overlapping particles brighten each other, whatever their order. Set after
  // the pass begins, so that the pass's own setup cannot replace it.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glEnable(GL_TEXTURE_2D);
  particles.bindTexture();
  // The swirl advances with each call, so its speed follows the number of frames drawn.
  particles.updateSwirl();
  particles.draw(kSwirlColour[0], kSwirlColour[1], kSwirlColour[2]);
  glDisable(GL_TEXTURE_2D);
  render::endTransparentPass();
  glPopMatrix();
}

void Overlay::drawMenuOverlay(const render::AppWindow& window, const OverlayFrame& frame) {
  beginOverlay(window, frame.fonts.orange);
  drawMenu(frame, false);
  drawFileNotice(frame);
  endOverlay(window);
}

}  // namespace korvo::app
