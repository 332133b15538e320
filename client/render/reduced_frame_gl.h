#pragma once
// A frame's 3D picture drawn at a reduced size (moving_frames.h) in the
// lower-left corner of the back buffer, then stretched over the whole
// window with bilinear filtering: copied into a texture and drawn as one
// window-sized square.

#include "client/render/moving_frames.h"

namespace korvo::render {

class ReducedFrame {
 public:
  ReducedFrame() = default;
  ReducedFrame(const ReducedFrame&) = delete;
  ReducedFrame& operator=(const ReducedFrame&) = delete;
  ~ReducedFrame();

  // From here on the viewport is the reduced picture's, in the lower-left
  // corner; the projection stays, so the picture is the window's, smaller.
  void begin(const ReducedSize& size);
  // The reduced picture over the whole width x height window, which is
  // the viewport again afterwards. Depth is left as the reduced picture
  // wrote it; the GL state it changes is put back.
  void stretch(int width, int height);
  void clear();

 private:
  ReducedSize m_size;
  unsigned int m_texture = 0;
  int m_textureWidth = 0;
  int m_textureHeight = 0;
};

}  // namespace korvo::render
