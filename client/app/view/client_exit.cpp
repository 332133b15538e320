#include "client/app/view/client_exit.h"

#include <GL/freeglut.h>

#include <cstdlib>

#include "client/app/core/messages.h"
#include "client/app/view/client.h"
#include "client/app/view/message_box.h"

namespace korvo::app {

void endClient(int code) {
  // The driver frees its buffers with the context, not at process exit.
  if (client().window.windowId() != 0) glutDestroyWindow(client().window.windowId());
  std::exit(code);
}

void exitServerLost() {
  showErrorBox(messages::kServerCaption, messages::kServerLost);
  endClient(kExitNormal);
}

}  // namespace korvo::app
