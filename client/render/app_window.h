#pragma once

#include <cstdint>
#include <string>

namespace korvo::render {

// The program's one window, with GLUT: configure, open (GL state set, the
// display function doubling as idle function), register input callbacks,
// run. Keeps its size up to date through the reshape handler.
class AppWindow {
 public:
  using DisplayFunction = void (*)();
  using KeyFunction = void (*)(unsigned char key, int x, int y);
  using MouseFunction = void (*)(int button, int state, int x, int y);
  using MotionFunction = void (*)(int x, int y);

  static constexpr float kZoom = 0.5f;

  void configure(std::string title, std::uint32_t x, std::uint32_t y, std::uint32_t width,
                 std::uint32_t height, DisplayFunction display);

  // Creates the window and runs initGlState; the input callbacks start
  // cleared. Always true: a failure is the toolkit's to report.
  bool open();

  void setKeyboardFunction(KeyFunction f);
  void setKeyboardUpFunction(KeyFunction f);
  void setMouseFunction(MouseFunction f);
  void setMotionFunction(MotionFunction f);
  void setPassiveMotionFunction(MotionFunction f);

  // Enters the GLUT main loop; does not return.
  [[noreturn]] void run();

  // New window size: perspective projection and viewport follow. A height
  // of 0 (a minimised window) keeps the previous size and projection.
  void reshape(int width, int height);

  // Multiplies the current matrix by the perspective projection.
  void setPerspective() const;

  // Pushes the projection and replaces it by one pixel per unit with the
  // origin at the lower-left corner; the modelview becomes the identity.
  void beginOverlay2D() const;
  // Pops the projection; the modelview matrix is selected again.
  void endOverlay2D() const;

  std::uint32_t width() const { return m_width; }
  std::uint32_t height() const { return m_height; }
  int windowId() const { return m_windowId; }
  const std::string& title() const { return m_title; }

 private:
  std::string m_title;
  std::uint32_t m_x = 0;
  std::uint32_t m_y = 0;
  std::uint32_t m_width = 0;
  std::uint32_t m_height = 0;
  DisplayFunction m_display = nullptr;
  int m_windowId = 0;
  float m_clear[3] = {0, 0, 0};
};

}  // namespace korvo::render
