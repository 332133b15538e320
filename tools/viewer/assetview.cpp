// assetview: draws the generated models and sheets the way the client frames
// them and saves one 800 x 600 picture, for looking at the assets.
//   assetview <bin folder> <view> <out.ppm> [tilt] [yaw] [lines] [forward]
// Views: game (temple, board, stones, lanterns, HUD), universe, menu,
// lantern (one lantern in the middle of the room).

#include <GL/gl.h>
#include <GL/glut.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "client/render/app_window.h"
#include "client/render/asset_names.h"
#include "client/render/bitmap_font.h"
#include "client/render/board_geometry.h"
#include "client/render/camera.h"
#include "client/render/glyph_map.h"
#include "client/render/lights.h"
#include "client/render/model.h"
#include "client/render/particle_system.h"
#include "client/render/render_state.h"

using namespace korvo::render;
namespace assets = korvo::assets;

namespace {

constexpr float kW = korvo::render::kGridWidth;
constexpr float kH = korvo::render::kBoardHeight;

// State that main fills from the command line and display reads back. It has to be global because
// the display callback takes no arguments. The values set here stand when the optional arguments
// are left out.
struct Viewer {
  std::string view = "game";
  std::string out;
  float tilt = 0;
  float yaw = 0;
  int lines = 19;
  float forward = 0;
  AppWindow window;
  Camera camera;
  Model board, white, black, stand, paper, room, bowls, figure, screen1, screen2, earth, moon;
  BitmapFont orange, title, buttons;
  ParticleSystem flames, stars, swirl;
};

Viewer g;

// Ends the program with status 1 on the first model that does not load, so display can draw each
// model without checking. The name is copied into a std::string because a string_view need not end
// in the NUL that %s relies on.
void load(Model& m, std::string_view file) {
  const LoadResult r = m.read(assets::clientPath(file));
  if (!r.ok) {
    std::fprintf(stderr, "assetview: %s: %s\n", std::string(file).c_str(), r.reason.c_str());
    std::exit(1);
  }
}

void drawAt(const Model& m, float x, float y, float z) {
  glPushMatrix();
  glTranslatef(x, y, z);
  m.draw();
  glPopMatrix();
}

// Draws glowing particles: the GL_ONE factor adds their colour to what is already in the frame, so
// overlaps get brighter and the order of the particles does not matter. The blend function is set
// after beginTransparentPass so that this choice is the one in force.
void additive(const ParticleSystem& p, float x, float y, float z, float r, float gr, float b) {
  beginTransparentPass();
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glEnable(GL_TEXTURE_2D);
  p.bindTexture();
  glPushMatrix();
  glTranslatef(x, y, z);
  p.draw(r, gr, b);
  glPopMatrix();
  glDisable(GL_TEXTURE_2D);
  endTransparentPass();
}

void stones() {
  // A small game: a few stones of each colour, one ghost stone.
  const int n = g.lines;
  // N lines leave N - 1 gaps, so 19 lines are kW / 18 apart. Point (1, 1) lies at x = kW / 2, z =
  // -kW / 2; the first coordinate grows along +z and the second along -x, which puts (n, n) in the
  // opposite corner.
  const float c = kW / static_cast<float>(n - 1);
  const int white[][2] = {{4, 4}, {5, 3}, {16, 4}, {3, 16}, {4, 17}, {10, 10}, {1, 1}, {n, n}};
  const int black[][2] = {{4, 16}, {16, 16}, {17, 3}, {3, 3}, {5, 4}, {11, 10}, {1, n}, {n, 1}};
  for (const auto& p : white) {
    // Points beyond the chosen size are skipped: with 9 lines, {16, 4} goes and {4, 4} stays. The
    // entries written with n land on the outer lines at any size.
    if (p[0] <= n && p[1] <= n) drawAt(g.white, kW / 2 - (p[1] - 1) * c, 0, -kW / 2 + (p[0] - 1) * c);
  }
  for (const auto& p : black) {
    if (p[0] <= n && p[1] <= n) drawAt(g.black, kW / 2 - (p[1] - 1) * c, 0, -kW / 2 + (p[0] - 1) * c);
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The ghost borrows the model of the solid black stones, so the colour switch is turned off
  // again straight after. It stands six gaps in from both edges, at point (7, 7).
  g.black.setUseColor(true);
  glColor4f(0, 0, 0, 0.5f);
  drawAt(g.black, kW / 2 - 6 * c, 0, -kW / 2 + 6 * c);
  g.black.setUseColor(false);
  glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

// Moves first and scales second, so x and y stay in the caller's units and the text grows from its
// starting point. The codes are glyph numbers of the chosen font, not characters.
void text(const BitmapFont& font, const std::vector<uint8_t>& codes, float x, float y, float scale = 1) {
  font.select(0);
  glPushMatrix();
  glTranslatef(x, y, 0);
  glScalef(scale, scale, 1);
  drawText(codes.data(), codes.size());
  glPopMatrix();
}

template <size_t N>
std::vector<uint8_t> codes(const GlyphText<N>& t) {
  return {t.data(), t.data() + t.size()};
}

// Pairs with endOverlay, which undoes these settings. Depth testing is off so the scene cannot
// hide the text, and lighting is off so glColor sets its colour directly.
void beginOverlay() {
  g.window.beginOverlay2D();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_TEXTURE_2D);
}

void endOverlay() {
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  g.window.endOverlay2D();
}

void hud() {
  const float w = static_cast<float>(g.window.width()), h = static_cast<float>(g.window.height());
  beginOverlay();
  glPushMatrix();
  glTranslatef(w - 110, h - 64, 0);
  // Offsets inside this block shrink too: in an 800 x 600 window the last row, at (25, -640),
  // lands at x = 690 + 20 = 710 and y = 536 - 512 = 24. The buttons come after the pop and use
  // plain window units.
  glScalef(0.8f, 0.8f, 1);
  glColor3f(1, 1, 1);
  text(g.orange, codes(glyphs("LANCE")), 0, 0);
  glColor3f(1, 0, 0);
  text(g.orange, codes(glyphs("57")), 75, -64);
  glColor3f(0.6f, 1, 0.6f);
  text(g.orange, codes(glyphs("PRETO")), 0, -128);
  glColor3f(1, 0, 0);
  text(g.orange, codes(glyphs("3")), 100, -192);
  glColor3f(1, 1, 1);
  text(g.orange, codes(glyphs("BRANCO")), -25, -256);
  glColor3f(1, 0, 0);
  text(g.orange, codes(glyphs("12")), 75, -320);
  text(g.orange, codes(glyphs("9:05")), 25, -640);
  glPopMatrix();
  glColor3f(1, 1, 1);
  text(g.buttons, {2}, w - 64, h - 192 - 224);
  text(g.buttons, {1}, w - 64, h - 192 - 320);
  glColor3f(1, 0, 0);
  text(g.orange, codes(glyphs("A LIGAR AO SERVIDOR...")), 10, 10);
  endOverlay();
}

void menu() {
  const float w = static_cast<float>(g.window.width()), h = static_cast<float>(g.window.height());
  placeLight0(kLight0AboveBoard);
  glPushMatrix();
  glTranslatef(0, 0, -2);
  // A quarter turn about x carries the board's +y side to +z, so its top faces the viewer. No
  // camera is applied in this view.
  glRotatef(90, 1, 0, 0);
  g.board.draw();
  glPopMatrix();
  // Only one frame is ever drawn, so the particles are run forward here; without these steps the
  // picture would show their starting state.
  for (int i = 0; i < 300; ++i) g.swirl.updateSwirl();
  additive(g.swirl, 0, 0, -1.5f, 0, 0.47f, 1.0f);
  beginOverlay();
  glColor3f(1, 1, 1);
  text(g.orange, codes(glyphs("«KORVO» · UM JOGO DE GO EM TRÊS DIMENSÕES · BOA SORTE E BOM JOGO!")), 40, 0);
  glPushMatrix();
  glTranslatef(w / 2, h - 64, 0);
  text(g.title, {0, 1, 2, 3, 4, 5, 6, 7}, -220, -32);
  text(g.orange, codes(glyphs("COMPUTADOR CONTRA HUMANO")), -300, -128);
  // text does not scale its x, so the offset that centres the line is multiplied by hand: 300 at
  // normal size becomes 450 at 1.5.
  text(g.orange, codes(glyphs("HUMANO CONTRA COMPUTADOR")), -1.5f * 300, -192, 1.5f);
  text(g.orange, codes(glyphs("HUMANO CONTRA HUMANO")), -250, -256);
  glColor3f(0, 1, 0);
  text(g.orange, codes(glyphs("NÍVEIS DO COMPUTADOR")), -250, -320);
  glColor3f(1, 0, 0);
  text(g.orange, codes(glyphs("OPÇÕES: TEMPO, CENÁRIO")), -275, -384);
  text(g.orange, codes(glyphs("MINUTOS 10:00 ?!(1/2)+-,.'%")), -275, -448);
  glPopMatrix();
  glColor3f(1, 1, 1);
  for (int b = 0; b < 8; ++b) text(g.buttons, {static_cast<uint8_t>(b)}, 20.0f + 70 * b, 40);
  endOverlay();
}

// Draws one frame, saves it and exits, so it does not return to the window loop. A view name that
// is not recognised gets the same picture as "game".
void display() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (g.view == "menu") {
    menu();
  } else {
    g.camera.apply();
    glRotatef(g.tilt, 0, 0, 1);
    glRotatef(g.yaw, 0, 1, 0);
    // OpenGL transforms a light's position by the matrix current when it is set, so the lights are
    // placed after the camera, tilt and yaw to stay fixed relative to the scene.
    placeLight0(kLight0AboveBoard);
    placeSpotLights();
    if (g.view == "earth") {
      // Both spheres side by side under the camera, to look at their maps.
      glPushMatrix();
      glTranslatef(0, -0.5f, -0.3f);
      g.earth.draw();
      // Adds to the earth's offset, which puts the moon at (0, -0.2, 1.15).
      glTranslatef(0, 0.3f, 1.45f);
      g.moon.draw();
      glPopMatrix();
      glFinish();
    } else if (g.view == "universe") {
      glPushMatrix();
      glRotatef(30, 0, 1, 0);
      glTranslatef(10, 0, 0);
      glRotatef(40, 0, 1, 0);
      g.earth.draw();
      // The moon's turn and distance build on the earth's matrix, so it follows the earth. The
      // earth is at about (8.66, 0, -5); the turns add up to 30 + 40 + 200 = 270 degrees, which
      // puts the moon 2 further along +z, at (8.66, 0, -3).
      glRotatef(200, 0, 1, 0);
      glTranslatef(2, 0, 0);
      g.moon.draw();
      glPopMatrix();
    } else {
      for (const Model* m : {&g.room, &g.bowls, &g.figure, &g.screen1, &g.screen2}) m->draw();
    }
    // The "lantern" view moves one lantern to the middle to look at it.
    const float lanternZ = g.view == "lantern" ? 0.0f : 2.0f;
    if (g.view == "earth") {
      // Nothing but the spheres.
    } else {
      if (g.view != "lantern") g.board.draw();
      drawAt(g.stand, 0, 0, lanternZ);
      drawAt(g.stand, 0, 0, -lanternZ);
      if (g.view != "lantern") stones();
      // Both lanterns draw this one particle system, so it is advanced once, before the loop, and
      // their flames are identical.
      for (int i = 0; i < 80; ++i) g.flames.updateFountain();
      for (float z : {-lanternZ, lanternZ}) {
        additive(g.flames, 0, 1, z, 1, 0.5f, 0);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The paper blends over what is already in the frame, so the first flame must come before
        // it; the second pass adds light after the paper is down.
        drawAt(g.paper, 0, 0, z);
        glDisable(GL_BLEND);
        additive(g.flames, 0, 1, z, 1, 0.5f, 0);
      }
      if (g.view == "universe") {
        additive(g.stars, 0, 0, 0, 1, 1, 1);
      }
      hud();
    }
  }
  glFinish();
  const int w = static_cast<int>(g.window.width()), h = static_cast<int>(g.window.height());
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  // The default alignment of 4 pads rows: a width of 801 would take 2404 bytes a row instead of
  // 2403 and run past the end of the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  std::FILE* f = std::fopen(g.out.c_str(), "wb");
  if (f == nullptr) std::exit(1);
  std::fprintf(f, "P6\n%d %d\n255\n", w, h);
  // OpenGL returns the bottom row first and PPM wants the top row first, so rows are written from
  // h - 1 down to 0.
  for (int y = h - 1; y >= 0; --y)
    std::fwrite(&rgb[static_cast<size_t>(y) * w * 3], 1, static_cast<size_t>(w) * 3, f);
  std::fclose(f);
  std::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(
        stderr,
        "usage: assetview <bin folder> <game|universe|menu> <out.ppm> [tilt] [yaw] [lines] [forward]\n");
    return 2;
  }
  // Done before any file is opened. The output is opened later, in display, so a relative output
  // path also resolves inside the bin folder.
  if (chdir(argv[1]) != 0) return 1;
  g.view = argv[2];
  g.out = argv[3];
  if (argc > 4) g.tilt = std::strtof(argv[4], nullptr);
  if (argc > 5) g.yaw = std::strtof(argv[5], nullptr);
  if (argc > 6) g.lines = std::atoi(argv[6]);
  if (argc > 7) g.forward = std::strtof(argv[7], nullptr);
  g.window.configure("Korvo", 100, 100, 800, 600, display);
  // The window must be open before the lights are set up, since OpenGL calls need a current
  // context.
  g.window.open();
  setupLights();
  resetToBoardView(g.camera);
  g.camera.moveForward(g.forward);
  // The board and both stones come from the set for the same line count that stones uses for its
  // spacing, so the three have to change together.
  const assets::BoardSet& set = assets::boardSet(g.lines);
  load(g.board, set.board);
  load(g.white, set.whiteStone);
  load(g.black, set.blackStone);
  load(g.stand, assets::kLanternStand);
  load(g.paper, assets::kLanternPaper);
  load(g.room, assets::kTempleRoom);
  load(g.bowls, assets::kBowls);
  load(g.figure, assets::kFigure);
  load(g.screen1, assets::kScreen);
  load(g.screen2, assets::kSecondScreen);
  load(g.earth, assets::kEarth);
  load(g.moon, assets::kMoon);
  if (!g.orange.build(assets::clientPath(assets::kOrangeFont), korvo::render::kOrangeColumns,
                      korvo::render::kOrangeRows, 25) ||
      !g.title.build(assets::clientPath(assets::kTitleFont), 4, 4, 55) ||
      !g.buttons.build(assets::clientPath(assets::kButtonFont), 4, 4, 64)) {
    return 1;
  }
  g.flames.create(200, 0.04f);
  g.flames.readTexture(assets::clientPath(assets::kSparkSprite));
  g.stars.create(1000, 0.02f);
  g.stars.readTexture(assets::clientPath(assets::kStarSprite));
  g.swirl.create(200, 0.01f);
  g.swirl.readTexture(assets::clientPath(assets::kSparkSprite));
  // These calls set the starting states; display then advances the swirl 300 steps and the flames
  // 80. The stars are drawn just as they were scattered.
  g.swirl.initSwirl(0.01f, 5.0f, 0.0314f, 5000);
  g.flames.initFountain(0.01f, 0.02f, 0.01f, 100);
  g.stars.initScatter(300, 5.0f, 0.0f, 100);
  g.window.run();
}
