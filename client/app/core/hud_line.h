#pragma once
// One line of news in the game view: what just happened that the board
// does not show (a pass the clock forced, why a stone was not played). A
// line shows for a few seconds of the game flow's clock, and a newer one
// takes its place. It is drawn in the HUD column on the right, under the
// buttons and over the clock, broken into lines and made smaller until it
// fits there, so it hides no stone, coordinate or button. GL-free.

#include <cstdint>
#include <vector>

#include "client/app/core/labels.h"

namespace korvo::app {

class HudLine {
 public:
  static constexpr int64_t kShownSeconds = 6;

  // `text` shows from `now` for `seconds`.
  void show(const Text& text, int64_t now, int64_t seconds = kShownSeconds);
  void clear() { m_text = nullptr; }
  // The line shown at `now`, or nullptr.
  const Text* at(int64_t now) const;

 private:
  const Text* m_text = nullptr;
  int64_t m_until = 0;
};

// `text` broken at blanks into lines of at most `cells` cells; a word
// longer than a line is cut at the line's end.
std::vector<Label> wrappedLines(const Label& text, size_t cells);

// The line's pieces where they are drawn, in window pixels: the first
// piece's pen (its cell's lower left) at (x, top), each next one `step`
// lower, the orange cells at `scale`.
struct HudLineText {
  std::vector<Label> lines;
  float x = 0;
  float top = 0;
  float step = 0;
  float scale = 1;
};
HudLineText hudLineText(const Label& text, int width, int height);

}  // namespace korvo::app
