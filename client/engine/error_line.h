#pragma once
// Lines for the client's standard error. Their texts may carry what a file,
// a setting or an engine said, so each is cut to a bounded length and kept
// to one line of plain text: control characters, escape sequences, line
// separators and bidirectional controls are written as escapes, as the
// server's console writes them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::engine {

// Longer texts are cut (with "…") before they are escaped.
inline constexpr size_t kMostErrorLineBytes = 2000;

// `text` cut and escaped, without a line feed.
std::string errorLine(std::string_view text);

// Writes errorLine(text) and a line feed to standard error in one write.
void writeErrorLine(std::string_view text);

// The problems of a file: `prefix` and each of `shown` on a line of its
// own, then one line that counts the rest when `count` is larger.
void writeProblemLines(std::string_view prefix, const std::vector<std::string>& shown, size_t count);

}  // namespace korvo::engine
