#pragma once
// An engine's input cut into command lines of bounded length. Bytes are fed
// as they arrive; each complete line is taken with next(). A line longer
// than the bound is returned once, as its first bytes up to the bound, marked
// too long, as soon as the bound is passed; the rest of it, up to its LF,
// is dropped as it arrives, so no input makes the reader hold more than
// one bound of bytes plus what one feed brings.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::gtp {

class LineReader {
 public:
  // Far beyond any command (a set_free_handicap of every point of 25 x 25,
  // a loadsgf of a path at PATH_MAX) and still small.
  static constexpr size_t kMaxLineBytes = size_t{64} << 10;

  // A reader whose bound is maxLineBytes (at least 1).
  explicit LineReader(size_t maxLineBytes = kMaxLineBytes) : m_max(maxLineBytes) {}
  size_t maxLineBytes() const { return m_max; }

  struct Line {
    std::string text;  // without its LF; only the start when tooLong
    bool tooLong = false;
  };

  void feed(std::string_view bytes);
  // The next line, if one is complete (or too long).
  std::optional<Line> next();
  // The end of input: a last line without LF is returned by the following
  // next(), as if its LF had arrived.
  void finish();
  // True while the rest of a too-long line is being dropped.
  bool dropping() const { return m_dropping; }
  // NUL bytes seen so far; GTP text never holds one.
  uint64_t nulBytes() const { return m_nulBytes; }

 private:
  size_t m_max;
  std::string m_partial;
  bool m_dropping = false;
  std::vector<Line> m_ready;
  size_t m_readyTaken = 0;
  uint64_t m_nulBytes = 0;
};

}  // namespace korvo::gtp
