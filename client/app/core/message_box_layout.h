#pragma once
// The text of the error box laid out for its window, free of X: the UTF-8
// text turned into the Latin-1 the box's core font draws, cut to what the
// box can show and broken into lines that fit. A text of any length gives
// a few short lines, so no request to the X server can grow past its size
// limits.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::app {

// Longer texts are cut (with "…") before they are laid out: more than the
// box's lines can ever hold.
inline constexpr size_t kMostBoxTextBytes = 1024;

// The Latin-1 form of UTF-8 `text`: signs without one become "?", "…"
// becomes "...", control characters blanks.
std::string toLatin1(std::string_view text);

// The width in pixels of a Latin-1 text.
using TextWidth = std::function<int(std::string_view)>;

// UTF-8 `text` cut to kMostBoxTextBytes, in Latin-1, broken at blanks into
// at most `maxLines` lines of at most `width` pixels; a word wider than a
// line is broken where it reaches the edge. When the text needs more lines,
// the last one shown ends with "...".
std::vector<std::string> boxLines(std::string_view text, int width, size_t maxLines,
                                  const TextWidth& measure);

}  // namespace korvo::app
