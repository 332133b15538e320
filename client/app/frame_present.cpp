/*
 * Chooses at set-up how frames are shown, then acts on that choice for each one.
 * enableFramePacing() reads the GLX extension string, asks for a swap interval of 1 and looks up
 * g_copy only for a software renderer that lists the copy extension. presentFrame() copies when
 * g_copy is set and swaps otherwise, so before set-up it swaps.
 */
#include "client/app/frame_present.h"

#include <cstring>

// Last: the X headers define names such as None.
#include <GL/freeglut.h>
#include <GL/glx.h>

namespace korvo::app {

namespace {

// GLX_MESA_query_renderer's query for hardware drawing.
constexpr int kRendererAccelerated = 0x8186;

using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);
CopySubBuffer g_copy = nullptr;

bool hasExtension(const char* list, const char* name) {
  if (list == nullptr) return false;
  const size_t length = std::strlen(name);
  // Accepts whole names only: a hit must start the list or follow a space, and end at a space or
  // the terminator. GLX_EXT_swap_control is thus not found inside GLX_EXT_swap_control_tear.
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
  // Only the first listed extension is tried; if its function is null, the interval stays as it
  // was.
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

// Hardware keeps its swaps and their vertical sync; only a renderer that
// says it draws in software copies.
bool drawsInSoftware(const char* extensions) {
  if (!hasExtension(extensions, "GLX_MESA_query_renderer")) return false;
  using QueryRenderer = Bool (*)(int, unsigned int*);
  auto query = glxFunction<QueryRenderer>("glXQueryCurrentRendererIntegerMESA");
  // Starts at 1 so that only a query that succeeds and writes 0 counts as software.
  unsigned int accelerated = 1;
  return query != nullptr && query(kRendererAccelerated, &accelerated) && accelerated == 0;
}

}  // namespace

void enableFramePacing() {
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (display == nullptr || drawable == 0) return;
  const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
  setSwapInterval(display, drawable, extensions);
  // Cleared first so that a repeated call cannot keep a pointer chosen for an earlier context.
  g_copy = nullptr;
  if (drawsInSoftware(extensions) && hasExtension(extensions, "GLX_MESA_copy_sub_buffer"))
    g_copy = glxFunction<CopySubBuffer>("glXCopySubBufferMESA");
}

bool presentFrame(int width, int height) {
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  // An empty size or no current drawable also takes the swap path, and false tells the caller not
  // to reuse the back buffer.
  if (g_copy == nullptr || display == nullptr || drawable == 0 || width <= 0 || height <= 0) {
    glutSwapBuffers();
    return false;
  }
  // The whole window each time, so whatever covered it shows the frame again.
  g_copy(display, drawable, 0, 0, width, height);
  return true;
}

}  // namespace korvo::app
