#pragma once

namespace korvo::render {

// The OpenGL state the client draws with, set once when the window opens:
// depth test (less-or-equal), smooth shading, light 0's colours, lighting on
// with no light switched on, back faces culled, additive blend function with
// blending off, clear colour (r, g, b) with alpha 0.
void initGlState(const float clearColour[3]);

}  // namespace korvo::render
