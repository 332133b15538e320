#pragma once
// GTP replies from both sides: the engine formats "=id text" or "?id text"
// ended by an empty line; a controller reads them back from the engine's
// output, which may arrive in pieces and carry junk lines before a reply.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::gtp {

// "=id text\n\n" ("=id\n\n" for an empty text). Empty lines inside a
// multi-line text are dropped, since an empty line ends a reply.
std::string formatSuccess(std::optional<int64_t> id, std::string_view text);
// "?id text\n\n".
std::string formatFailure(std::optional<int64_t> id, std::string_view text);

struct Response {
  bool success = false;
  std::optional<int64_t> id;
  // The text after "=id " and the following lines, joined by LF; the
  // trailing spaces some engines write are dropped from each line.
  std::string text;
  // The text split into its lines (one empty line for an empty text).
  std::vector<std::string> lines() const;
};

// Reads replies out of an engine's output. Feed it bytes as they arrive,
// then take every complete reply with next(). Lines before the first '=' or
// '?' are skipped (counted in skippedLines); CR and other control bytes
// are dropped and HT becomes SPACE.
class ResponseReader {
 public:
  // A reply (or a skipped line) longer than this stops the reader with an error.
  static constexpr size_t kMaxResponseBytes = size_t{1} << 20;

  void feed(std::string_view bytes);
  // The next complete reply, if one has arrived.
  std::optional<Response> next();
  // The end of the engine's output: a reply cut short by it is returned by
  // the following next(), as if its empty line had arrived.
  void finish();
  // Set when the input broke a limit; the reader then returns nothing more.
  const std::optional<std::string>& error() const { return m_error; }
  size_t skippedLines() const { return m_skipped; }

 private:
  void takeLine(std::string_view raw);
  void endReply();

  std::string m_partial;  // bytes of the line being received
  bool m_inReply = false;
  Response m_current;
  std::vector<Response> m_ready;
  size_t m_readyTaken = 0;
  std::optional<std::string> m_error;
  size_t m_skipped = 0;
};

// Reads one reply from a stream, blocking; no result when the stream ends
// (or breaks a limit) before a reply has started.
std::optional<Response> readResponse(std::istream& in);

}  // namespace korvo::gtp
