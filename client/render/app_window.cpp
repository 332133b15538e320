/*
 * Wraps the program's GLUT window and the projections used to draw in it. configure only stores
 * values; open hands them to GLUT and registers the callbacks, and run gives control to the main
 * loop. Size changes come back through reshapeOpenWindow and g_openWindow to reshape, which stores
 * the size that setPerspective and beginOverlay2D use.
 */
#include "client/render/app_window.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdlib>

#include "client/render/gl_state.h"
#include "client/render/projection.h"

namespace korvo::render {

namespace {

// GLUT callbacks are plain functions; they reach the one open window here.
AppWindow* g_openWindow = nullptr;

void reshapeOpenWindow(int width, int height) {
  if (g_openWindow) g_openWindow->reshape(width, height);
}

}  // namespace

void AppWindow::configure(std::string title, std::uint32_t x, std::uint32_t y, std::uint32_t width,
                          std::uint32_t height, DisplayFunction display) {
  m_title = std::move(title);
  m_x = x;
  m_y = y;
  m_width = width;
  m_height = height;
  m_display = display;
}

bool AppWindow::open() {
  // glutInit takes a writable argument list and may change it, so a minimal one is made here;
  // being static, it outlives this call.
  static char programName[] = " ";
  static char* argv[] = {programName, nullptr};
  int argc = 1;
  glutInit(&argc, argv);
  // A stencil buffer lets a frame redraw its overlay on a few tiles only;
  // a screen without one still opens the window.
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH | GLUT_STENCIL);
  if (glutGet(GLUT_DISPLAY_MODE_POSSIBLE) == 0) glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
  glutInitWindowPosition(static_cast<int>(m_x), static_cast<int>(m_y));
  glutInitWindowSize(static_cast<int>(m_width), static_cast<int>(m_height));
  m_windowId = glutCreateWindow(m_title.c_str());
  // Needs a current GL context, which glutCreateWindow has just made.
  initGlState(m_clear);
  g_openWindow = this;
  glutDisplayFunc(m_display);
  // As the idle function it runs whenever no events are waiting, so frames follow one another
  // without redraw requests.
  glutIdleFunc(m_display);
  glutReshapeFunc(reshapeOpenWindow);
  glutKeyboardFunc(nullptr);
  glutMouseFunc(nullptr);
  glutMotionFunc(nullptr);
  glutPassiveMotionFunc(nullptr);
  return true;
}

void AppWindow::setKeyboardFunction(KeyFunction f) { glutKeyboardFunc(f); }
void AppWindow::setKeyboardUpFunction(KeyFunction f) { glutKeyboardUpFunc(f); }
void AppWindow::setMouseFunction(MouseFunction f) { glutMouseFunc(f); }
void AppWindow::setMotionFunction(MotionFunction f) { glutMotionFunc(f); }
void AppWindow::setPassiveMotionFunction(MotionFunction f) { glutPassiveMotionFunc(f); }

void AppWindow::run() {
  glutMainLoop();
  // freeglut returns only when told to; the program ends with the loop.
  std::exit(0);
}

void AppWindow::reshape(int width, int height) {
  // Tested before the casts, which would turn a negative size into a huge unsigned one.
  if (width < 0 || height <= 0) return;
  m_width = static_cast<std::uint32_t>(width);
  m_height = static_cast<std::uint32_t>(height);
  glMatrixMode(GL_PROJECTION);
  // gluPerspective multiplies the current matrix, so without this reset each resize would add to
  // the last.
  glLoadIdentity();
  setPerspective();
  glMatrixMode(GL_MODELVIEW);
  glViewport(0, 0, width, height);
  glutPostRedisplay();
}

void AppWindow::setPerspective() const {
  // A stored height of 0 is passed as 1, so the aspect ratio has no zero divisor.
  const Perspective p = perspectiveFor(kZoom, m_width, m_height == 0 ? 1 : m_height);
  gluPerspective(p.fovY, p.aspect, p.zNear, p.zFar);
}

void AppWindow::beginOverlay2D() const {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0, m_width, 0, m_height);
  glMatrixMode(GL_MODELVIEW);
  // The modelview is overwritten, not pushed, so endOverlay2D cannot bring it back; a caller that
  // needs the old one must set it again. The projection push must be matched by endOverlay2D.
  glLoadIdentity();
}

void AppWindow::endOverlay2D() const {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

}  // namespace korvo::render
