// Tests that need an OpenGL context: they open the client's window on the
// X display named by DISPLAY and skip when there is none.
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "client/render/app_window.h"
#include "client/render/bitmap_font.h"
#include "client/render/camera.h"
#include "client/render/drawn_area_gl.h"
#include "client/render/frame_snapshot.h"
#include "client/render/lights.h"
#include "client/render/model.h"
#include "client/render/particle_system.h"
#include "client/render/reduced_frame_gl.h"
#include "client/render/render_state.h"
#include "client/render/texture.h"
#include "tests/render/model_files.h"

#if defined(__SANITIZE_ADDRESS__)
#define KORVO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Asked in a nested condition, because a preprocessor that lacks __has_feature could not parse the
// call.
#define KORVO_ASAN 1
#endif
#endif
#ifdef KORVO_ASAN
#include <sanitizer/lsan_interface.h>
#endif

namespace korvo::render {
namespace {

using namespace korvo::render::testing;

// The 4:3 shape and these sizes enter the pixel positions worked out in the tests below, so
// changing them means working those out again.
constexpr std::uint32_t kWidth = 64;
constexpr std::uint32_t kHeight = 48;

// The tests draw directly and read the result back, so the callback the window is given has
// nothing to do.
void noDisplay() {}

// The window every display test draws in, opened by the first of them and
// closed with the toolkit when the test program ends.
AppWindow* g_window = nullptr;

// A global environment is torn down once, after the last test, which lets all display tests share
// one window and GL context.
class CloseWindow : public ::testing::Environment {
 public:
  void TearDown() override {
    // When every display test was skipped there is no window, and the toolkit was not started from
    // here.
    if (!g_window) return;
    // The window goes while the toolkit is still running, and the object is deleted last because
    // its id is needed first.
    glutDestroyWindow(g_window->windowId());
    glutExit();
    delete g_window;
    g_window = nullptr;
  }
};

// GoogleTest takes ownership of the environment. The variable exists so that its initialiser
// registers it before the tests run.
const auto* const g_closer = ::testing::AddGlobalTestEnvironment(new CloseWindow);

// A virtual screen busy with other tests now and then refuses a connection,
// and freeglut ends the process when it cannot connect: try first.
bool displayAccepts(const char* name) {
  // Each refusal is followed by half a second of waiting, so a display that never accepts costs
  // about 2.5 seconds.
  constexpr int kAttempts = 5;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (::Display* d = XOpenDisplay(name)) {
      XCloseDisplay(d);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  return false;
}

// Tests share the window and its GL state. SetUp puts back the size, clear colour, buffers and
// current matrix, but not switches such as lighting or culling, so a test that changes those has
// to set them back itself.
class Display : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none. The skip returns from here with m_window still null, which
    // TearDown relies on.
    if (!display || !*display) GTEST_SKIP() << "no X display";
    if (!g_window) {
      // On failure g_window stays null, so the next test tries the display again.
      ASSERT_TRUE(displayAccepts(display)) << "the X display " << display << " refused every connection";
      g_window = new AppWindow;
      g_window->configure("Korvo", 100, 100, kWidth, kHeight, noDisplay);
#ifdef KORVO_ASAN
      // The GL driver keeps a few blocks from context creation and its
      // first drawing until the process ends, even after the window is
      // destroyed; both happen here, out of the leak checker's sight.
      __lsan_disable();
#endif
      g_window->open();
      glBegin(GL_TRIANGLES);
      glVertex2f(0, 0);
      glVertex2f(1, 0);
      glVertex2f(0, 1);
      glEnd();
      // Waiting for the triangle to be finished keeps the driver's work for it inside the stretch
      // where leak checking is off.
      glFinish();
#ifdef KORVO_ASAN
      __lsan_enable();
#endif
    }
    m_window = g_window;
    // A test may have left another size behind, as the reshape test does with a width of 128.
    m_window->reshape(kWidth, kHeight);
    // The background is black with alpha 0, so a zero colour byte in a later check means nothing
    // was drawn there.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
  }

  void TearDown() override {
    // A null window means the test was skipped or could not start, and then there may be no
    // context to ask. Otherwise a GL error left by the test fails it, even when its own checks
    // passed.
    if (m_window) {
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
  }

  // GL stores matrices column by column, so element 12 is the translation along x.
  static std::array<float, 16> matrix(GLenum which) {
    std::array<float, 16> m{};
    glGetFloatv(which, m.data());
    return m;
  }

  // Coordinates count from the lower left corner of the window, and the read waits for earlier
  // drawing to complete.
  static std::array<GLubyte, 4> pixel(int x, int y) {
    std::array<GLubyte, 4> p{};
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
  }

  AppWindow* m_window = nullptr;
};

// A file sheet of `w` x `h` 24-bit pixels, all of one colour.
Bytes solidTga(std::uint16_t w, std::uint16_t h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Bytes pixels;
  for (int i = 0; i < w * h; ++i) {
    // TGA pixels are stored blue first, hence the reversed order.
    pixels.push_back(b);
    pixels.push_back(g);
    pixels.push_back(r);
  }
  return rawTga({.width = w, .height = h}, pixels);
}

TEST_F(Display, TextureIsMadeBoundAndMipmapped) {
  Image image;
  // The two pixels are in file order blue, green, red, alpha, so 1, 2, 3, 4 must come back from GL
  // as 3, 2, 1, 4.
  const Bytes file = rawTga({.width = 2, .height = 1, .depth = 32}, {1, 2, 3, 4, 5, 6, 7, 8});
  ASSERT_TRUE(image.decodeTga(file.data(), file.size()));
  unsigned int name = 0;
  createTexture(image, name);
  EXPECT_NE(name, 0u);
  EXPECT_TRUE(glIsTexture(name));
  GLint bound = 0, minFilter = 0, wrapS = 0, wrapT = 0, width = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
  // Level 1 of a 2 x 1 texture is 1 x 1. A level that was never made would report a width of 0.
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &width);
  EXPECT_EQ(bound, static_cast<GLint>(name));
  EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
  EXPECT_EQ(wrapS, GL_REPEAT);
  EXPECT_EQ(wrapT, GL_REPEAT);
  EXPECT_EQ(width, 1);  // the second mipmap level exists
  std::array<GLubyte, 8> back{};
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
  EXPECT_EQ(back, (std::array<GLubyte, 8>{3, 2, 1, 4, 7, 6, 5, 8}));
  deleteTexture(name);
  EXPECT_EQ(name, 0u);
}

TEST_F(Display, FontListsMoveThePenByTheAdvance) {
  ScratchDir dir("font");
  writeFile(dir.path() / "modelos" / "sheet.tga", solidTga(64, 32, 255, 255, 255));
  // A width of 60 does not divide into 8 equal columns, which makes the build with this sheet fail
  // further down.
  writeFile(dir.path() / "modelos" / "odd.tga", solidTga(60, 32, 255, 255, 255));
  BitmapFont font;
  // The sheet splits into cells of 64 / 8 by 32 / 4 pixels, 8 x 8, and 8 x 4 = 32 glyphs. The
  // backslash in the path must still find the file in the folder.
  ASSERT_TRUE(font.build("modelos\\sheet.tga", 8, 4, 25));
  EXPECT_EQ(font.glyphCount(), 32u);
  EXPECT_TRUE(glIsList(font.listBase() + 31));
  EXPECT_EQ(font.grid().cellWidth, 8u);

  font.select(0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The length is given because the last byte is zero and would otherwise end the text. Four
  // glyphs at an advance of 25 move the pen by 100.
  drawText(std::string_view("\x01\x05\x1f\x00", 4));
  EXPECT_FLOAT_EQ(matrix(GL_MODELVIEW_MATRIX)[12], 100.0f);

  // A first code moves the base: byte 3 with first code 3 is glyph 0.
  font.select(3);
  GLint base = 0;
  glGetIntegerv(GL_LIST_BASE, &base);
  EXPECT_EQ(static_cast<unsigned>(base), font.listBase() - 3);
  // The list base is context state shared with the other tests, so it goes back to its default.
  glListBase(0);

  // Building again releases the old lists and texture first, even on failure.
  const unsigned int oldBase = font.listBase();
  // Both names are copied first, since the failed build resets what the font reports.
  const unsigned int oldTexture = font.texture();
  EXPECT_FALSE(font.build("modelos\\odd.tga", 8, 4, 25));
  EXPECT_EQ(font.glyphCount(), 0u);
  EXPECT_FALSE(glIsList(oldBase));
  EXPECT_FALSE(glIsTexture(oldTexture));
  EXPECT_EQ(font.texture(), 0u);
}

TEST_F(Display, ParticleDrawingRestoresTheModelviewExactly) {
  ScratchDir dir("particles");
  writeFile(dir.path() / "spark.tga", solidTga(4, 4, 255, 128, 0));
  ParticleSystem sparks;
  ASSERT_TRUE(sparks.create(50, 0.01f));
  ASSERT_TRUE(sparks.readTexture("spark.tga").ok);
  ASSERT_TRUE(sparks.initFountain(0.005f, 0.03f, 0.005f, 100));
  // A few steps set the particles moving, so the drawing below works on a field in use rather than
  // a fresh one.
  for (int i = 0; i < 10; ++i) sparks.updateFountain();

  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The uneven values make a matrix that would pick up rounding errors if drawing undid its
  // changes by inverse transforms. Exact equality afterwards needs the saved matrix itself.
  gluLookAt(0.3, 2.5, 0.7, 0, 0, 0, 0, 1, 0);
  glRotatef(33, 0.2f, 1, 0.1f);
  glTranslatef(0.123f, -0.5f, 0.77f);
  const auto before = matrix(GL_MODELVIEW_MATRIX);
  beginTransparentPass();
  glEnable(GL_TEXTURE_2D);
  sparks.bindTexture();
  sparks.draw(1, 0.5f, 0);
  glDisable(GL_TEXTURE_2D);
  endTransparentPass();
  EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), before);

  // Creating again releases the particles' texture.
  const GLint texture = [] {
    GLint t = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &t);
    return t;
  }();
  ASSERT_TRUE(sparks.create(5, 0.02f));
  EXPECT_FALSE(sparks.textureMade());
  EXPECT_FALSE(glIsTexture(static_cast<GLuint>(texture)));
  EXPECT_TRUE(sparks.listMade());
  EXPECT_EQ(sparks.count(), 5u);
}

TEST_F(Display, ParticleSquareIsCentredOnItsEyePosition) {
  // One particle one unit in front of the eye and 0.2 to the right; its
  // square of half side 0.1 spans about 6 pixels each way in the 64 x 48
  // window (45-degree field).
  ParticleSystem one;
  ASSERT_TRUE(one.create(1, 0.1f));
  // The reference points into the particle system's own field, so the values set here are the ones
  // drawn.
  Particle& p = one.field().particles()[0];
  p.position = {0.2f, 0, 0};
  p.life = 1;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, -1);
  // With lighting off the colour reaches the pixels as given. It is switched on again because the
  // context is shared.
  glDisable(GL_LIGHTING);
  one.draw(1, 1, 1);
  glEnable(GL_LIGHTING);
  const int centreX = 32 + 12;  // 0.2 / (tan 22.5 x 4 / 3) x 32 pixels
  EXPECT_EQ(pixel(centreX, 24)[0], 255);
  // Half the window height, 24 pixels, spans 0.4142 at distance 1, so 0.1 covers about 5.8 pixels.
  // Samples 4 pixels from the centre fall inside the square and those 9 away fall outside.
  EXPECT_EQ(pixel(centreX - 4, 20)[0], 255);
  EXPECT_EQ(pixel(centreX + 4, 28)[0], 255);
  EXPECT_EQ(pixel(centreX - 9, 24)[0], 0);
  EXPECT_EQ(pixel(centreX, 24 + 9)[0], 0);
}

TEST_F(Display, EachParticleShowsItsOwnPlaceAndLife) {
  // Three squares drawn together: each keeps its own position and its
  // colour scaled by its own life; the caller's matrix comes back.
  ParticleSystem three;
  ASSERT_TRUE(three.create(3, 0.05f));
  const std::array<float, 3> xs = {-0.25f, 0, 0.25f};
  const std::array<float, 3> lives = {1.0f, 0.5f, 0.25f};
  for (size_t i = 0; i < 3; ++i) {
    Particle& p = three.field().particles()[i];
    p.position = {xs[i], 0, 0};
    p.life = lives[i];
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, -1);
  const auto before = matrix(GL_MODELVIEW_MATRIX);
  glDisable(GL_LIGHTING);
  three.draw(1, 0.5f, 0);
  glEnable(GL_LIGHTING);
  EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), before);
  for (size_t i = 0; i < 3; ++i) {
    // The offset 0.25 gives 0.25 / 0.5523 x 32, about 14.5, cut to 14, so the samples are at x =
    // 18, 32 and 46. Each square reaches about 2.9 pixels from its centre, so the cut does not
    // leave it.
    const int x = 32 + static_cast<int>(xs[i] / 0.4142f / (4.0f / 3) * 32);
    const auto rgba = pixel(x, 24);
    // Life 0.5 turns a full red into about 127.5 and 0.25 into about 63.8. The tolerance of 2
    // absorbs rounding to bytes.
    EXPECT_NEAR(rgba[0], 255 * lives[i], 2) << "particle " << i;
    EXPECT_NEAR(rgba[1], 127 * lives[i], 2) << "particle " << i;
    EXPECT_EQ(rgba[2], 0) << "particle " << i;
  }
  EXPECT_EQ(pixel(32 - 7, 24)[0], 0);  // between the squares
}

TEST_F(Display, OverlayUnitSquareCoversTheLowerLeftPixel) {
  const auto projection = matrix(GL_PROJECTION_MATRIX);
  m_window->beginOverlay2D();
  glDisable(GL_LIGHTING);
  glColor3f(1, 1, 1);
  // One overlay unit is one pixel, so only the centre of pixel (0, 0), at (0.5, 0.5), lies in this
  // square. A shift or wrong scale would light a neighbour or miss the pixel.
  glBegin(GL_QUADS);
  glVertex2f(0, 0);
  glVertex2f(1, 0);
  glVertex2f(1, 1);
  glVertex2f(0, 1);
  glEnd();
  glEnable(GL_LIGHTING);
  m_window->endOverlay2D();
  EXPECT_EQ(pixel(0, 0), (std::array<GLubyte, 4>{255, 255, 255, 255}));
  EXPECT_EQ(pixel(1, 0)[0], 0);
  EXPECT_EQ(pixel(0, 1)[0], 0);
  EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), projection);
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  // Matrix calls after the overlay act on the current stack, so it must be the modelview again.
  EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(Display, ReshapeToHeightZeroKeepsTheProjection) {
  const auto projection = matrix(GL_PROJECTION_MATRIX);
  // A height of zero has no aspect ratio. The whole call is ignored, including the usable width of
  // 200.
  m_window->reshape(200, 0);
  EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), projection);
  EXPECT_EQ(m_window->width(), kWidth);
  EXPECT_EQ(m_window->height(), kHeight);
  // Doubling the width changes the aspect from 4:3 to 8:3, so the projection must differ. The next
  // SetUp restores the size.
  m_window->reshape(kWidth * 2, kHeight);
  EXPECT_NE(matrix(GL_PROJECTION_MATRIX), projection);
  EXPECT_EQ(m_window->width(), kWidth * 2);
}

TEST_F(Display, BoardViewShowsWorldXAtTheTopAndZToTheRight) {
  Camera camera;
  resetToBoardView(camera);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  camera.apply();
  std::array<double, 16> modelview{}, projection{};
  std::array<GLint, 4> viewport{};
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview.data());
  glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
  glGetIntegerv(GL_VIEWPORT, viewport.data());
  // Window y counts from the bottom, so a larger second value is higher on the screen.
  const auto project = [&](double x, double y, double z) {
    std::array<double, 3> w{};
    gluProject(x, y, z, modelview.data(), projection.data(), viewport.data(), &w[0], &w[1], &w[2]);
    return w;
  };
  const auto centre = project(0, 0, 0);
  const auto plusX = project(0.5, 0, 0);
  const auto plusZ = project(0, 0, 0.5);
  EXPECT_NEAR(centre[0], kWidth / 2.0, 1e-3);
  EXPECT_NEAR(centre[1], kHeight / 2.0, 1e-3);
  EXPECT_GT(plusX[1], centre[1] + 1);
  EXPECT_NEAR(plusX[0], centre[0], 1e-3);
  // With the view along (0, -1, 0) and (1, 0, 0) as up, the screen's right is direction x up = (0,
  // 0, 1).
  EXPECT_GT(plusZ[0], centre[0] + 1);
  EXPECT_NEAR(plusZ[1], centre[1], 1e-3);
}

TEST_F(Display, TexturedModelLoadsMapsFromItsFolderAndDraws) {
  ScratchDir dir("model");
  // The materials name this file in different letter case, and both must find it.
  writeFile(dir.path() / "modelos" / "red.tga", solidTga(2, 2, 255, 0, 0));
  // File (x, y, z) becomes (x, z, -y): a triangle over the overlay's corner.
  const Bytes quad = modelFile({
      material({materialName("paint"), textureMap("RED.TGA")}),
      material({materialName("bare"), textureMap("red.tga")}),
      meshObject("tri", {vertexList({{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}), mapping({{0, 0}, {1, 0}, {0, 1}}),
                         faceList({{0, 1, 2}}, faceGroup("paint", {0}))}),
      // Textured material, no mapping coordinates: drawn without texturing.
      meshObject("plain", {vertexList({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}),
                           faceList({{0, 1, 2}}, faceGroup("bare", {0}))}),
  });
  writeFile(dir.path() / "modelos" / "quad.3DS", quad);
  // Loading has to leave the working directory as it was, which is checked after the successful
  // read and again after the failing one.
  const auto cwd = std::filesystem::current_path();
  Model model;
  const LoadResult r = model.read("modelos\\quad.3DS");
  ASSERT_TRUE(r) << r.reason;
  EXPECT_EQ(std::filesystem::current_path(), cwd);
  // The file defines two materials and the model holds one more.
  ASSERT_EQ(model.materials().size(), 3u);
  EXPECT_TRUE(model.materials()[1].textured());
  EXPECT_TRUE(glIsTexture(model.materials()[1].texture));

  m_window->beginOverlay2D();
  glDisable(GL_LIGHTING);
  glColor3f(1, 1, 1);
  model.draw();
  glEnable(GL_LIGHTING);
  m_window->endOverlay2D();
  // The first triangle has corners (0, 0), (100, 0) and (0, 100) in overlay pixels, so it covers
  // (2, 2). White times the red map leaves only red.
  const auto p = pixel(2, 2);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 0);
  // Drawing has to leave texturing and the vertex arrays off and colour material on, whichever
  // kind of object came last.
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
  EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));

  // Clearing deletes the textures; a missing map makes the load fail empty.
  const unsigned int texture = model.materials()[1].texture;
  // The model file stays in place, so the next read fails because of the map alone.
  std::filesystem::remove(dir.path() / "modelos" / "red.tga");
  EXPECT_FALSE(model.read("modelos\\quad.3DS").ok);
  EXPECT_TRUE(model.empty());
  EXPECT_FALSE(glIsTexture(texture));
  EXPECT_EQ(std::filesystem::current_path(), cwd);
}

// A moving view's textures sample one mipmap level; the view at rest gets
// the blend of two back, and a model read again starts from its new
// textures' own filter.
TEST_F(Display, TexturesTakeTheFilterOfTheDetailDrawnIn) {
  ScratchDir dir("filter");
  writeFile(dir.path() / "modelos" / "red.tga", solidTga(2, 2, 255, 0, 0));
  writeFile(dir.path() / "modelos" / "tri.3DS",
            modelFile({material({materialName("paint"), textureMap("red.tga")}),
                       meshObject("tri", {vertexList({{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}),
                                          mapping({{0, 0}, {1, 0}, {0, 1}}),
                                          faceList({{0, 1, 2}}, faceGroup("paint", {0}))})}));
  Model model;
  ASSERT_TRUE(model.read("modelos\\tri.3DS").ok);
  const auto filterAfterDrawing = [&](Detail detail) {
    Model::setTextureDetail(detail);
    m_window->beginOverlay2D();
    model.draw();
    m_window->endOverlay2D();
    Model::setTextureDetail(Detail::Full);
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, model.materials()[1].texture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    return filter;
  };
  struct Case {
    const char* what;
    Detail detail;
    bool readAgain;
    GLint filter;
  };
  const Case cases[] = {
      {"as made", Detail::Full, false, GL_LINEAR_MIPMAP_LINEAR},
      {"moving", Detail::Low, false, GL_LINEAR_MIPMAP_NEAREST},
      {"moving on", Detail::Low, false, GL_LINEAR_MIPMAP_NEAREST},
      {"at rest", Detail::Full, false, GL_LINEAR_MIPMAP_LINEAR},
      {"moving", Detail::Low, false, GL_LINEAR_MIPMAP_NEAREST},
      {"moving, read again", Detail::Low, true, GL_LINEAR_MIPMAP_NEAREST},
      {"at rest, read again", Detail::Full, true, GL_LINEAR_MIPMAP_LINEAR},
  };
  for (const Case& c : cases) {
    if (c.readAgain) {
      ASSERT_TRUE(model.read("modelos\\tri.3DS").ok);
    }
    EXPECT_EQ(filterAfterDrawing(c.detail), c.filter) << c.what;
  }
}

// Geometry is kept in the driver after the first drawing: a board with
// other stones, and a model loaded anew, must still show what they hold.
TEST_F(Display, KeptGeometryFollowsNewOffsetsAndReloads) {
  ScratchDir dir("kept");
  // After the axes are swapped, this is a right triangle with its corner at the origin and legs of
  // `size` along screen x and y.
  const auto triangle = [](float size) {
    return modelFile({material({materialName("bare")}),
                      meshObject("tri", {vertexList({{0, 0, 0}, {size, 0, 0}, {0, 0, size}}),
                                         faceList({{0, 1, 2}}, faceGroup("bare", {0}))})});
  };
  writeFile(dir.path() / "modelos" / "tri.3DS", triangle(8));
  Model model;
  ASSERT_TRUE(model.read("modelos\\tri.3DS").ok);
  const auto lit = [&](int x, int y) { return pixel(x, y)[0] == 255; };
  // Clearing first means each check sees the pixels of this one drawing and nothing left from the
  // last.
  const auto drawn = [&](auto&& draw) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_window->beginOverlay2D();
    glDisable(GL_LIGHTING);
    glColor3f(1, 1, 1);
    draw();
    glEnable(GL_LIGHTING);
    m_window->endOverlay2D();
  };
  // With legs of 8, the copy at 0 covers pixel (2, 2) and the copy at 30 covers (32, 2), and
  // neither reaches the other's pixel.
  const std::array<std::array<float, 3>, 2> two{{{0, 0, 0}, {30, 0, 0}}};
  drawn([&] { model.drawAtEach(std::span(two).first(1)); });
  EXPECT_TRUE(lit(2, 2));
  drawn([&] { model.drawAtEach(two); });
  EXPECT_TRUE(lit(2, 2));
  EXPECT_TRUE(lit(32, 2));
  // This span has as many offsets as the first one but another place, so geometry kept by count
  // alone would show up here.
  drawn([&] { model.drawAtEach(std::span(two).last(1)); });
  EXPECT_FALSE(lit(2, 2));
  EXPECT_TRUE(lit(32, 2));
  drawn([&] { model.draw(); });
  EXPECT_TRUE(lit(2, 2));
  EXPECT_FALSE(lit(20, 2));

  // The same path now holds a larger triangle. Pixel (30, 2) has its centre at (30.5, 2.5), whose
  // sum 33 is below 40, so only the new size covers it.
  writeFile(dir.path() / "modelos" / "tri.3DS", triangle(40));
  ASSERT_TRUE(model.read("modelos\\tri.3DS").ok);
  drawn([&] { model.draw(); });
  EXPECT_TRUE(lit(30, 2));
  drawn([&] { model.drawAtEach(std::span(two).first(1)); });
  EXPECT_TRUE(lit(30, 2));
  // Wholly out of sight, it is not drawn at all; partly in, it is.
  drawn([&] {
    glTranslatef(-1000, 0, 0);
    model.draw();
  });
  EXPECT_FALSE(lit(2, 2));
  // Shifted by -30, the triangle spans x from -30 to 10. Pixel (2, 2) is then at (32.5, 2.5) in
  // the model, still inside the legs of 40.
  drawn([&] {
    glTranslatef(-30, 0, 0);
    model.draw();
  });
  EXPECT_TRUE(lit(2, 2));
}

TEST_F(Display, TransparentPassSwitchesAndRestoresState) {
  // The pass is entered with blending and depth writes both off, then both on, to show that the
  // outcome does not depend on the state before it.
  for (bool before : {false, true}) {
    before ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glDepthMask(before ? GL_TRUE : GL_FALSE);
    beginTransparentPass();
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(mask);
    // Depth testing stays on, so nearer solid things still hide what is drawn in the pass,
    // although the pass writes no depth.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    endTransparentPass();
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    // Ending the pass sets fixed values, lighting on, blending off and depth writes on, and does
    // not bring back what the caller had.
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(mask);
  }
}

TEST_F(Display, LightsAreSwitchedOnWithTheirSpots) {
  setupLights();
  for (GLenum light : {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2}) EXPECT_TRUE(glIsEnabled(light));
  GLfloat cutoff = 0, exponent = 0, diffuse[4] = {};
  glGetLightfv(GL_LIGHT2, GL_SPOT_CUTOFF, &cutoff);
  glGetLightfv(GL_LIGHT2, GL_SPOT_EXPONENT, &exponent);
  glGetLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
  EXPECT_EQ(cutoff, 45.0f);
  EXPECT_EQ(exponent, 5.0f);
  EXPECT_EQ(diffuse[0], 0.5f);
  glMatrixMode(GL_MODELVIEW);
  // GL transforms a light's position by the modelview matrix at the moment it is set. With the
  // identity, the value read back is the one given.
  glLoadIdentity();
  placeLight0(kLight0AboveBoard);
  GLfloat position[4] = {};
  glGetLightfv(GL_LIGHT0, GL_POSITION, position);
  EXPECT_FLOAT_EQ(position[1], 0.951188f);
  // A fourth component of 1 makes the light a point in space, where 0 would make it a direction.
  EXPECT_EQ(position[3], 1.0f);
}

// The whole back buffer, colour and depth, bottom row first.
struct Buffers {
  std::vector<std::uint32_t> colour;
  std::vector<float> depth;
  // Both vectors are compared element by element without tolerance, so a single differing pixel or
  // depth counts.
  bool operator==(const Buffers&) const = default;
};

Buffers readBuffers() {
  Buffers b;
  b.colour.resize(static_cast<size_t>(kWidth) * kHeight);
  b.depth.resize(b.colour.size());
  glReadBuffer(GL_BACK);
  // Colour and depth both take four bytes a pixel, so at this alignment the rows follow each other
  // without padding and fill the vectors exactly.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, b.colour.data());
  glReadPixels(0, 0, kWidth, kHeight, GL_DEPTH_COMPONENT, GL_FLOAT, b.depth.data());
  return b;
}

// Lit squares at several slants and distances under the window's own
// perspective: every pixel has its own colour and depth.
void drawSlantedSquares() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The tilted squares must show whatever way they face.
  glDisable(GL_CULL_FACE);
  // Without colour material, lit surfaces would ignore the glColor3f calls.
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_LIGHT0);
  // The squares stand 2, 3 and 4 units away and are turned by 25, 50 and 75 degrees, which gives
  // slopes in depth as well as in colour.
  for (int i = 0; i < 3; ++i) {
    glPushMatrix();
    glTranslatef(-0.4f + 0.4f * static_cast<float>(i), 0.1f * static_cast<float>(i),
                 -2.0f - static_cast<float>(i));
    glRotatef(25.0f * static_cast<float>(i + 1), 1, 1, 0);
    glColor3f(0.3f * static_cast<float>(i + 1), 0.7f, 1.0f - 0.3f * static_cast<float>(i));
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glVertex3f(-0.5f, -0.5f, 0);
    glVertex3f(0.5f, -0.5f, 0);
    glVertex3f(0.5f, 0.5f, 0);
    glVertex3f(-0.5f, 0.5f, 0);
    glEnd();
    glPopMatrix();
  }
  glDisable(GL_COLOR_MATERIAL);
}

// Every pixel where `after` differs from `before` lies in a tile the area
// holds, and where its depth changed lies in one of the depth rectangles.
void expectInsideArea(const Buffers& before, const Buffers& after, const DrawnArea& area) {
  const auto inDepthRect = [&](int x, int y) {
    for (const PixelRect& r : area.depthRects())
      if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
    return false;
  };
  int changed = 0;
  for (int y = 0; y < static_cast<int>(kHeight); ++y) {
    for (int x = 0; x < static_cast<int>(kWidth); ++x) {
      const size_t i = static_cast<size_t>(y) * kWidth + static_cast<size_t>(x);
      if (before.colour[i] != after.colour[i]) {
        ++changed;
        // Integer division turns a pixel into its tile, so with tiles of 8 pixels, pixel (13, 5)
        // belongs to tile (1, 0).
        EXPECT_TRUE(area.tileDrawn(x / DrawnArea::kTile, y / DrawnArea::kTile)) << x << "," << y;
      }
      if (before.depth[i] != after.depth[i]) {
        EXPECT_TRUE(inDepthRect(x, y)) << "depth " << x << "," << y;
      }
    }
  }
  // If nothing had been drawn, the loops above would pass without testing anything.
  EXPECT_GT(changed, 0);
}

TEST_F(Display, SnapshotPutsBackEveryPixelAndItsDepth) {
  drawSlantedSquares();
  const Buffers drawn = readBuffers();
  FrameSnapshot snapshot;
  ASSERT_TRUE(snapshot.take(kWidth, kHeight));
  // Putting back just an area, as done further down, depends on this.
  ASSERT_TRUE(snapshot.canPutInside());

  // A different colour and a cleared depth overwrite the whole picture, so whatever matches later
  // came from the snapshot.
  glClearColor(0.5f, 0.2f, 0.1f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearColor(0, 0, 0, 0);
  const auto projection = matrix(GL_PROJECTION_MATRIX);
  snapshot.put();
  EXPECT_EQ(readBuffers(), drawn);
  EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), projection);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));

  // Something drawn over part of it while noting, then taken away again by
  // putting back only the area noted.
  startNotingDrawn(kWidth, kHeight);
  ParticleSystem blob;
  ASSERT_TRUE(blob.create(1, 0.3f));
  blob.field().particles()[0].position = {0.3f, 0, 0};
  blob.field().particles()[0].life = 1;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, -1.5f);
  glDisable(GL_LIGHTING);
  blob.draw(1, 1, 1);
  glEnable(GL_LIGHTING);
  const DrawnArea area = stopNotingDrawn();
  // The blob must really have changed the picture, or the comparison after putting it back would
  // prove nothing.
  EXPECT_NE(readBuffers(), drawn);
  snapshot.putInside(area);
  EXPECT_EQ(readBuffers(), drawn);

  // Nothing to keep in an empty window.
  EXPECT_FALSE(snapshot.take(0, kHeight));
  EXPECT_FALSE(snapshot.taken());
}

// A reduced picture of two colours side by side, stretched over the window:
// its edges are its own colours exactly (nothing of the window beyond the
// corner, nothing of the texture's border), the middle blends them, and the
// viewport and state are the window's again.
TEST_F(Display, ReducedPictureStretchesOverTheWholeWindow) {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  const std::optional<ReducedSize> size = reducedSizeFor(kWidth, kHeight, 0.5f, largest);
  ASSERT_TRUE(size);
  ASSERT_EQ(size->width, static_cast<int>(kWidth / 2));
  const auto projection = matrix(GL_PROJECTION_MATRIX);
  // What lies beyond the reduced corner must never show.
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 0);
  ReducedFrame frame;
  for (int pass = 0; pass < 2; ++pass) {
    frame.begin(*size);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, size->width, size->height}));
    glEnable(GL_SCISSOR_TEST);
    const int half = size->width / 2;
    for (const auto& [x, red] : {std::pair{0, 0.0f}, std::pair{half, 1.0f}}) {
      glScissor(x, 0, half, size->height);
      glClearColor(red, 0, 1 - red, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    frame.stretch(kWidth, kHeight);
  }
  std::array<GLint, 4> viewport{};
  glGetIntegerv(GL_VIEWPORT, viewport.data());
  EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, static_cast<GLint>(kWidth), static_cast<GLint>(kHeight)}));
  EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), projection);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  const std::array<GLubyte, 4> blue{0, 0, 255, 255}, red{255, 0, 0, 255};
  for (int y : {0, static_cast<int>(kHeight) / 2, static_cast<int>(kHeight) - 1}) {
    EXPECT_EQ(pixel(0, y), blue) << y;
    EXPECT_EQ(pixel(static_cast<int>(kWidth) / 4, y), blue) << y;
    EXPECT_EQ(pixel(static_cast<int>(kWidth) * 3 / 4, y), red) << y;
    EXPECT_EQ(pixel(static_cast<int>(kWidth) - 1, y), red) << y;
    // Where the halves meet, some of each.
    const std::array<GLubyte, 4> middle = pixel(static_cast<int>(kWidth) / 2, y);
    EXPECT_GT(middle[0], 0) << y;
    EXPECT_GT(middle[2], 0) << y;
    EXPECT_EQ(middle[1], 0) << y;
  }
}

TEST_F(Display, WhatIsDrawnLiesInsideWhatIsNoted) {
  ScratchDir dir("noted");
  writeFile(dir.path() / "modelos" / "sheet.tga", solidTga(64, 32, 255, 255, 255));
  BitmapFont font;
  // Glyphs are 8 x 8 pixels but the pen advances by 5, so neighbours overlap by 3. The pixel
  // counts at the end of this test build on that.
  ASSERT_TRUE(font.build("modelos\\sheet.tga", 8, 4, 5));
  writeFile(dir.path() / "modelos" / "tri.3DS",
            modelFile({material({materialName("bare")}),
                       meshObject("tri", {vertexList({{-0.3f, 0, -0.2f}, {0.4f, 0, 0.1f}, {0, 0.2f, 0.4f}}),
                                          faceList({{0, 1, 2}}, faceGroup("bare", {0}))})}));
  Model model;
  ASSERT_TRUE(model.read("modelos\\tri.3DS").ok);
  ParticleSystem sparks;
  ASSERT_TRUE(sparks.create(40, 0.02f));
  ASSERT_TRUE(sparks.initFountain(0.005f, 0.03f, 0.005f, 100));
  for (int i = 0; i < 20; ++i) sparks.updateFountain();

  struct Case {
    const char* what;
    bool depth;  // noted as changing depth
    std::function<void()> draw;
  };
  const std::vector<Case> cases = {
      {"a model, depth written", true,
       [&] {
         glTranslatef(0.1f, -0.1f, -1.2f);
         glRotatef(70, 1, 0.3f, 0);
         glDisable(GL_CULL_FACE);
         glDisable(GL_LIGHTING);
         model.draw();
         glEnable(GL_LIGHTING);
       }},
      {"sparks in a transparent pass", false,
       [&] {
         glTranslatef(0, -0.05f, -0.3f);
         beginTransparentPass();
         glBlendFunc(GL_SRC_ALPHA, GL_ONE);
         sparks.draw(1, 0.5f, 0);
         endTransparentPass();
       }},
      {"text and a panel in the 2D overlay", false,
       [&] {
         m_window->beginOverlay2D();
         // With the depth test off GL writes no depth either, which is why this case expects no
         // depth rectangles.
         glDisable(GL_DEPTH_TEST);
         glDisable(GL_LIGHTING);
         glEnable(GL_TEXTURE_2D);
         font.select(0);
         // The half-pixel start and uneven scale put glyph edges between pixels, where noting too
         // small an area would show.
         glTranslatef(3.5f, 20, 0);
         glScalef(1.5f, 0.5f, 1);
         drawText(std::string_view("\x01\x02\x03", 3));
         glDisable(GL_TEXTURE_2D);
         glLoadIdentity();
         // The panel is drawn with a plain GL call, so its box is noted by hand with the same
         // corners, after the matrix that places it is set.
         noteDrawnBox({40, 2, 0}, {50, 9, 0});
         glRectf(40, 2, 50, 9);
         glEnable(GL_LIGHTING);
         glEnable(GL_DEPTH_TEST);
         m_window->endOverlay2D();
       }},
  };
  // Each case starts from cleared buffers and an identity matrix, and noting encloses just its
  // drawing, so every changed pixel must be accounted for by its own area.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Buffers before = readBuffers();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1, 1, 1);
    startNotingDrawn(kWidth, kHeight);
    c.draw();
    const DrawnArea area = stopNotingDrawn();
    expectInsideArea(before, readBuffers(), area);
    // Only the model writes depth. The transparent pass masks those writes and the overlay has the
    // depth test off.
    EXPECT_EQ(area.depthRects().empty(), !c.depth);
  }
  glEnable(GL_CULL_FACE);

  // The overlay's items tell texts apart by their bytes, place and colour.
  font.select(0);
  const auto itemOf = [&](std::string_view text, float x, float red) {
    glLoadIdentity();
    glTranslatef(x, 0, -2);
    glColor3f(red, 1, 1);
    // Place and colour are set before logging starts, and the text then picks them up from the GL
    // state.
    startLoggingItems();
    drawText(text);
    const std::vector<DrawnItem> items = stopLoggingItems();
    EXPECT_EQ(items.size(), 1u);
    return items.empty() ? DrawnItem{} : items[0];
  };
  const DrawnItem once = itemOf("\x01\x02", 0, 1);
  EXPECT_EQ(itemOf("\x01\x02", 0, 1), once);
  // Each of these differs from the first item in one thing only: a byte, a shift of 0.01 or the
  // red component.
  for (const DrawnItem& other :
       {itemOf("\x01\x03", 0, 1), itemOf("\x01\x02", 0.01f, 1), itemOf("\x01\x02", 0, 0.5f)})
    EXPECT_NE(other.signature, once.signature);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Text drawn on some tiles only leaves out the glyphs off them, and text
  // that only lists items draws nothing; the pen moves as it always does.
  m_window->beginOverlay2D();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  font.select(0);
  DrawnArea firstTile;
  firstTile.reset(kWidth, kHeight);
  // A single noted pixel marks its whole 8 x 8 tile, and `false` says that depth is not changed.
  firstTile.note({0, 0, 1, 1}, false);
  const auto drawnPixels = [&] {
    int lit = 0;
    for (std::uint32_t colour : readBuffers().colour) lit += (colour & 0xFFFFFFu) != 0;  // RGB, not alpha
    return lit;
  };
  // Mode 0 draws everything, mode 1 only what touches the first tile, and mode 2 nothing.
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode);
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    if (mode == 1) setDrawingOnly(&firstTile);
    if (mode == 2) setDrawingNothing(true);
    drawText(std::string_view("\x01\x02\x03\x04", 4));
    // Both settings outlast the call they are meant for, so they are cleared before the next round
    // and before `firstTile` goes away.
    setDrawingOnly(nullptr);
    setDrawingNothing(false);
    // Four advances of 5 give 20 in all three modes, so text that follows lands in the same place
    // whether or not glyphs were left out.
    EXPECT_FLOAT_EQ(matrix(GL_MODELVIEW_MATRIX)[12], 20.0f);
    // The glyphs are 8 x 8 pixels, 5 apart: all four span 23 columns; the
    // first tile (8 x 8) touches the first two only.
    EXPECT_EQ(drawnPixels(), (std::array<int, 3>{23 * 8, 13 * 8, 0}[static_cast<size_t>(mode)]));
  }
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  m_window->endOverlay2D();

  // Without noting started, drawing notes nothing.
  startNotingDrawn(kWidth, kHeight);
  const DrawnArea noted = stopNotingDrawn();
  glLoadIdentity();
  glTranslatef(0, 0, -1);
  model.draw();
  EXPECT_FALSE(notingDrawn());
  EXPECT_TRUE(noted.colourRuns().empty());
}

}  // namespace
}  // namespace korvo::render
