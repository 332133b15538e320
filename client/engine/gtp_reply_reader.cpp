#include "client/engine/gtp_reply_reader.h"

#include <string_view>

namespace korvo::engine {

namespace {

constexpr unsigned char kDelete = 0x7F;
constexpr int kLargestId = 0x7FFFFFFF;

// A reply line as a controller reads it: control signs gone, tabs blank.
std::string cleanLine(std::string_view raw) {
  std::string line;
  for (char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t')
      line += ' ';
    else if (byte >= 0x20 && byte != kDelete)
      line += c;
  }
  return line;
}

// "=12 text" or "? text": the id and the text after one space.
GtpReplyText readFirstLine(const std::string& line) {
  GtpReplyText reply;
  reply.success = line[0] == '=';
  size_t i = 1;
  int64_t id = 0;
  bool digits = false;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    if (id <= kLargestId) id = id * 10 + (line[i] - '0');
    digits = true;
    ++i;
  }
  if (digits) reply.id = id > kLargestId ? kLargestId : static_cast<int>(id);
  while (i < line.size() && line[i] == ' ') ++i;
  reply.text = line.substr(i);
  return reply;
}

}  // namespace

std::optional<GtpReplyText> takeGtpReply(std::string& bytes) {
  size_t pos = 0;
  std::optional<GtpReplyText> reply;
  while (pos < bytes.size()) {
    const size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) return std::nullopt;
    const std::string line = cleanLine(std::string_view(bytes).substr(pos, end - pos));
    pos = end + 1;
    if (!reply) {
      if (!line.empty() && (line[0] == '=' || line[0] == '?')) reply = readFirstLine(line);
      continue;
    }
    if (line.empty()) {
      // The empty line ends the reply; trailing blanks of the text go.
      while (!reply->text.empty() && reply->text.back() == ' ') reply->text.pop_back();
      bytes.erase(0, pos);
      return reply;
    }
    reply->text += '\n';
    reply->text += line;
  }
  return std::nullopt;
}

}  // namespace korvo::engine
