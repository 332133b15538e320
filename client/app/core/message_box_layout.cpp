/*
 * Breaks a UTF-8 message into a few lines that fit a box. boxLines first cuts the text and passes
 * it through toLatin1, so that one byte is one character and a line can be split at any byte; it
 * then fills lines word by word with the caller's measure. fittingPrefix splits words wider than a
 * line, and withEllipsis marks the last line when text was left out.
 */
#include "client/app/core/message_box_layout.h"

#include "wire/utf8.h"

namespace korvo::app {

namespace {

constexpr std::string_view kLatinEllipsis = "...";
constexpr unsigned kEllipsisCode = 0x2026;

// The longest start of `word` (one byte at least) that fits `width`.
size_t fittingPrefix(std::string_view word, int width, const TextWidth& measure) {
  // Starts at 1 even when a single byte is too wide, so the loop in boxLines that removes the
  // prefix always moves on.
  size_t n = 1;
  while (n < word.size() && measure(word.substr(0, n + 1)) <= width) ++n;
  return n;
}

// Ends `line` with "...", dropping its last bytes until that fits.
std::string withEllipsis(std::string line, int width, const TextWidth& measure) {
  while (!line.empty() && measure(line + std::string(kLatinEllipsis)) > width) line.pop_back();
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + std::string(kLatinEllipsis);
}

}  // namespace

std::string toLatin1(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x20 || lead == 0x7F) {
      out += ' ';
    } else if (lead < 0x80) {
      out += static_cast<char>(lead);
    } else if ((lead & 0xE0) == 0xC0 && i + 1 < text.size()) {
      // Joins 5 bits of the lead with 6 of the next byte: C3 A9 gives 0xC0 | 0x29 = 0xE9, the
      // Latin-1 é.
      const unsigned code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3Fu);
      // C1 controls have no glyph either.
      out += code >= 0xA0 && code < 0x100 ? static_cast<char>(code) : (code < 0xA0 ? ' ' : '?');
    } else if ((lead & 0xF0) == 0xE0 && i + 2 < text.size()) {
      const unsigned code = ((lead & 0x0Fu) << 12) |
                            ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                            (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
      i += 2;
      out += code == kEllipsisCode ? std::string(kLatinEllipsis) : std::string("?");
    } else {
      // Other sequences have no Latin-1 form; skip their continuation bytes.
      while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
      out += '?';
    }
  }
  return out;
}

std::vector<std::string> boxLines(std::string_view text, int width, size_t maxLines,
                                  const TextWidth& measure) {
  std::vector<std::string> lines;
  if (maxLines == 0) return lines;
  const std::string latin1 = toLatin1(wire::cutUtf8(text, kMostBoxTextBytes));
  std::string line;
  bool more = false;  // text was left out
  // Adds a full line; false once the box has no room for another after it.
  const auto push = [&](std::string full) {
    lines.push_back(std::move(full));
    return lines.size() < maxLines;
  };
  size_t pos = 0;
  while (pos <= latin1.size() && !more) {
    const size_t end = std::min(latin1.find(' ', pos), latin1.size());
    std::string_view word = std::string_view(latin1).substr(pos, end - pos);
    pos = end + 1;
    const std::string tried = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (measure(tried) <= width) {
      line = tried;
      continue;
    }
    // push returns false once the last line is filled, and the current word is still unplaced, so
    // text is missing.
    if (!line.empty() && !push(std::move(line))) {
      more = true;
      break;
    }
    line.clear();
    while (measure(word) > width) {
      const size_t n = fittingPrefix(word, width, measure);
      if (!push(std::string(word.substr(0, n)))) {
        // The break leaves the inner loop only; more then ends the outer one and keeps the rest
        // from being added as a line.
        more = true;
        break;
      }
      word.remove_prefix(n);
    }
    line = std::string(word);
  }
  if (!more && !line.empty()) {
    if (lines.size() < maxLines)
      lines.push_back(std::move(line));
    else
      more = true;
  }
  // With maxLines at least 1, more is set only after a line was pushed, so lines.back() has a line
  // to end.
  if (more) lines.back() = withEllipsis(std::move(lines.back()), width, measure);
  return lines;
}

}  // namespace korvo::app
