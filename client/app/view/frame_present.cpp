#include "client/app/view/frame_present.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "client/render/moving_frames.h"

// Last: the X headers define names such as None.
#include <GL/freeglut.h>
#include <GL/glx.h>

namespace korvo::app {

namespace {

// GLX_MESA_query_renderer's query for hardware drawing.
constexpr int kRendererAccelerated = 0x8186;
// MIT-SHM's request that puts a copied frame on the window.
constexpr unsigned char kShmPutImage = 3;

using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);
CopySubBuffer g_copy = nullptr;
// The size the renderer was last made to take, by a swap.
int g_width = 0;
int g_height = 0;
// A copy the X server refused: the renderer's size is not the window's.
bool g_copyRefused = false;
int g_shmRequest = -1;
XErrorHandler g_previousHandler = nullptr;
bool g_software = false;

bool hasExtension(const char* list, const char* name) {
  if (list == nullptr) return false;
  const size_t length = std::strlen(name);
  for (const char* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + length, name)) {
    const bool starts = p == list || p[-1] == ' ';
    const bool ends = p[length] == ' ' || p[length] == '\0';
    if (starts && ends) return true;
  }
  return false;
}

template <typename Function>
Function glxFunction(const char* name) {
  return reinterpret_cast<Function>(glXGetProcAddress(reinterpret_cast<const GLubyte*>(name)));
}

void setSwapInterval(Display* display, GLXDrawable drawable, const char* extensions) {
  if (hasExtension(extensions, "GLX_EXT_swap_control")) {
    using SwapInterval = void (*)(Display*, GLXDrawable, int);
    if (auto set = glxFunction<SwapInterval>("glXSwapIntervalEXT")) set(display, drawable, 1);
  } else if (hasExtension(extensions, "GLX_MESA_swap_control")) {
    using SwapInterval = int (*)(unsigned int);
    if (auto set = glxFunction<SwapInterval>("glXSwapIntervalMESA")) set(1);
  } else if (hasExtension(extensions, "GLX_SGI_swap_control")) {
    using SwapInterval = int (*)(int);
    if (auto set = glxFunction<SwapInterval>("glXSwapIntervalSGI")) set(1);
  }
}

// What the renderer says of itself: hardware or not; nothing when it
// cannot say.
std::optional<bool> rendererAccelerated(const char* extensions) {
  if (!hasExtension(extensions, "GLX_MESA_query_renderer")) return std::nullopt;
  using QueryRenderer = Bool (*)(int, unsigned int*);
  auto query = glxFunction<QueryRenderer>("glXQueryCurrentRendererIntegerMESA");
  unsigned int accelerated = 1;
  if (query == nullptr || !query(kRendererAccelerated, &accelerated)) return std::nullopt;
  return accelerated != 0;
}

bool swapsAsked() {
  const char* present = std::getenv("KORVO_PRESENT");
  return present != nullptr && std::strcmp(present, "swap") == 0;
}

// A window resized again between the renderer taking its size and the
// copy gets one copy refused; that frame is lost and the next one swaps
// first. Every other error goes on to the handler before this one.
int onXError(Display* display, XErrorEvent* error) {
  if (g_shmRequest >= 0 && error->request_code == g_shmRequest && error->minor_code == kShmPutImage) {
    g_copyRefused = true;
    return 0;
  }
  return g_previousHandler != nullptr ? g_previousHandler(display, error) : 0;
}

void watchRefusedCopies(Display* display) {
  int event = 0, error = 0;
  if (!XQueryExtension(display, "MIT-SHM", &g_shmRequest, &event, &error)) g_shmRequest = -1;
  if (g_previousHandler == nullptr) g_previousHandler = XSetErrorHandler(onXError);
}

}  // namespace

void enableFramePacing() {
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (display == nullptr || drawable == 0) return;
  const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
  setSwapInterval(display, drawable, extensions);
  g_copy = nullptr;
  const std::optional<bool> accelerated = rendererAccelerated(extensions);
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  g_software = render::rendererInSoftware(accelerated, name != nullptr ? name : "");
  // Hardware keeps its swaps and their vertical sync; only a renderer that
  // says it draws in software copies.
  const bool saysSoftware = accelerated && !*accelerated;
  if (!swapsAsked() && saysSoftware && hasExtension(extensions, "GLX_MESA_copy_sub_buffer"))
    g_copy = glxFunction<CopySubBuffer>("glXCopySubBufferMESA");
  if (g_copy != nullptr) watchRefusedCopies(display);
  // The renderer took the window's size when the context was made current.
  g_width = glutGet(GLUT_WINDOW_WIDTH);
  g_height = glutGet(GLUT_WINDOW_HEIGHT);
}

bool rendererDrawsInSoftware() { return g_software; }

bool prepareFrame(int width, int height) {
  if (g_copy == nullptr || (width == g_width && height == g_height && !g_copyRefused)) return true;
  glutSwapBuffers();
  g_width = width;
  g_height = height;
  g_copyRefused = false;
  return false;
}

bool presentFrame(int width, int height) {
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (g_copy == nullptr || display == nullptr || drawable == 0 || width <= 0 || height <= 0) {
    glutSwapBuffers();
    return false;
  }
  // The whole window each time, so whatever covered it shows the frame again.
  g_copy(display, drawable, 0, 0, width, height);
  return true;
}

}  // namespace korvo::app
