#pragma once
// The GL side of the still part of a frame (still_part.h): its key as
// OpenGL holds it, the still part drawn, kept or put back, and the noting
// of where the moving part is drawn, so that the next frame, when the back
// buffer still holds this one, puts the still part back just there.

#include <functional>

#include "client/app/still_part.h"

namespace korvo::app {

struct Client;

// The key of a view drawn from here on in the client's window: the
// viewport, both matrices and the lights as placed, with the model changes
// so far. The stones are the caller's to set.
StillKey stillKeyOfView(const Client& c, StillView view);

// Starts the frame's picture with its still part: where the back buffer
// holds the last frame over the same kept still part, that part is put
// back only where the last frame drew what moves; else the buffers are
// cleared and `draw` draws it (keeping it when the key held steady), or the
// kept pixels are put back whole. Then starts noting what is drawn.
void drawStillPart(Client& c, const StillKey& key, const std::function<void()>& draw);
// After the moving part: keeps where it was drawn for the next frame.
void endMovingPart(Client& c);

}  // namespace korvo::app
