/*
 * Writes GTP replies and reads them back from bytes cut at arbitrary places. The reader gathers
 * bytes until an LF completes a line, which then either opens a reply or extends the open one; a
 * blank line moves that reply to a queue, taken in order of arrival. When the input ends, finish()
 * must run before the last next(), or a reply still lacking its blank line stays inside the
 * reader.
 */
#include "gtp/response.h"

#include "gtp/command.h"

namespace korvo::gtp {
namespace {

std::string format(char mark, std::optional<int64_t> id, std::string_view text) {
  std::string out(1, mark);
  if (id) out += std::to_string(*id);
  bool first = true;
  size_t i = 0;
  // i may equal text.size(), so an empty text still makes one pass. With id 1, "a\n\nb" becomes
  // "=1 a\nb\n\n".
  while (i <= text.size()) {
    size_t end = text.find('\n', i);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(i, end - i);
    if (first) {
      if (!line.empty()) out += " " + std::string(line);
      first = false;
    } else if (!line.empty()) {
      out += "\n" + std::string(line);
    }
    i = end + 1;
  }
  out += "\n\n";
  return out;
}

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool blank(std::string_view s) { return trimRight(s).empty(); }

}  // namespace

std::string formatSuccess(std::optional<int64_t> id, std::string_view text) { return format('=', id, text); }

std::string formatFailure(std::optional<int64_t> id, std::string_view text) { return format('?', id, text); }

std::vector<std::string> Response::lines() const {
  std::vector<std::string> out;
  size_t i = 0;
  while (true) {
    const size_t end = text.find('\n', i);
    if (end == std::string::npos) {
      out.push_back(text.substr(i));
      return out;
    }
    out.push_back(text.substr(i, end - i));
    i = end + 1;
  }
}

void ResponseReader::feed(std::string_view bytes) {
  if (m_error) return;
  while (!bytes.empty()) {
    const size_t lf = bytes.find('\n');
    if (lf == std::string_view::npos) {
      m_partial.append(bytes);
      // An unfinished line counts together with the open reply, so output that lacks an LF cannot
      // grow the buffer without limit.
      if (m_partial.size() + m_current.text.size() > kMaxResponseBytes) m_error = "reply too long";
      return;
    }
    m_partial.append(bytes.substr(0, lf));
    bytes.remove_prefix(lf + 1);
    std::string line = std::move(m_partial);
    // A moved-from string has an unspecified value, and the next line must start from an empty
    // one.
    m_partial.clear();
    takeLine(line);
    if (m_error) return;
  }
}

void ResponseReader::takeLine(std::string_view raw) {
  const std::string line = cleanReplyLine(raw);
  if (!m_inReply) {
    if (line.empty() || (line[0] != '=' && line[0] != '?')) {
      // Junk before a reply (or the spare empty lines some engines write).
      if (!blank(line)) ++m_skipped;
      return;
    }
    m_inReply = true;
    m_current = Response{};
    m_current.success = line[0] == '=';
    size_t i = 1;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
    // For "=12 ok" i stops at 3 and the id is 12. Digits above kMaxInt are consumed too, but leave
    // the reply without an id.
    if (i > 1) m_current.id = parseInt(std::string_view(line).substr(1, i - 1));
    // Some engines write more than one space after the id.
    while (i < line.size() && line[i] == ' ') ++i;
    m_current.text = std::string(trimRight(std::string_view(line).substr(i)));
    return;
  }
  // Cleaning has removed CR and turned HT into a space, so a CRLF or a line of tabs also ends the
  // reply.
  if (blank(line)) {
    endReply();
    return;
  }
  m_current.text += "\n";
  m_current.text += trimRight(line);
  if (m_current.text.size() > kMaxResponseBytes) m_error = "reply too long";
}

void ResponseReader::endReply() {
  m_ready.push_back(std::move(m_current));
  m_current = Response{};
  m_inReply = false;
}

void ResponseReader::finish() {
  if (m_error) return;
  if (!m_partial.empty()) {
    std::string line = std::move(m_partial);
    m_partial.clear();
    takeLine(line);
  }
  if (m_inReply) endReply();
}

std::optional<Response> ResponseReader::next() {
  // Taken replies remain as moved-from slots until the index reaches the end, so feed() can append
  // between calls without disturbing the order.
  if (m_readyTaken == m_ready.size()) {
    m_ready.clear();
    m_readyTaken = 0;
    return std::nullopt;
  }
  return std::move(m_ready[m_readyTaken++]);
}

std::optional<Response> readResponse(std::istream& in) {
  ResponseReader reader;
  std::string line;
  while (std::getline(in, line)) {
    // getline strips the LF that feed() needs to complete a line. Feeding single lines leaves
    // whatever follows the reply in the stream for a later call.
    line.push_back('\n');
    reader.feed(line);
    if (auto r = reader.next()) return r;
    if (reader.error()) return std::nullopt;
  }
  reader.finish();
  return reader.next();
}

}  // namespace korvo::gtp
