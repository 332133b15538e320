#pragma once
// The glyph sheets and particle sprites.
//   1. The orange sheet: 256 x 256 pixels, 8 x 8 cells of 32 pixels; each
//      sign of the shared cell map is centred in the 25 pixels the client
//      advances per cell, on a common baseline, warm white with a dark rim.
//   2. The title sheet: 256 x 256, 4 x 4 cells of 64; the logo is painted
//      once as a 440 x 64 strip and cut into eight 55-pixel tiles, each in
//      the left of its cell with the rest transparent, so tiles drawn 55
//      apart join without a seam.
//   3. The button sheet: 256 x 256, 4 x 4 cells of 64; undo, pass, count and
//      replay, each plain and then highlighted.
//   4. The sprites: a soft round glow and a four-pointed star, 64 x 64.

#include <string>

#include "tools/assetgen/picture.h"

namespace korvo::assetgen {

struct FontFiles {
  std::string text;   // running text
  std::string title;  // the logo
};

// False only when a font cannot be opened (reported on stderr).
bool orangeSheet(const FontFiles& fonts, Picture& out);
bool titleSheet(const FontFiles& fonts, Picture& out);
Picture buttonSheet();
Picture glowSprite();
Picture starSprite();

}  // namespace korvo::assetgen
