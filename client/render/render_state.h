#pragma once

namespace korvo::render {

// Brackets translucent, additive and sprite drawing: lighting off, depth
// writes off, blending on. The depth test and the blend function are left
// as they are; callers set the blend function.
void beginTransparentPass();

// Lighting on, depth writes on, blending off, whatever they were before.
void endTransparentPass();

}  // namespace korvo::render
