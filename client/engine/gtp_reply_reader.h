#pragma once
// Finds one complete GTP reply at the front of the bytes an engine wrote.

#include <optional>
#include <string>

namespace korvo::engine {

struct GtpReplyText {
  int id = -1;  // -1 when the reply carries none
  bool success = false;
  std::string text;  // the result or message, lines joined by "\n"
};

// Takes the first complete reply out of `bytes` (junk lines before it are
// dropped with it); nothing, and `bytes` unchanged, until one is complete.
std::optional<GtpReplyText> takeGtpReply(std::string& bytes);

}  // namespace korvo::engine
