/*
 * Small text helpers for GTP commands and for wording an engine's refusal in both languages.
 */
#include "client/engine/gtp_words.h"

#include <cstdio>

#include "go/colour.h"
#include "gtp/vertex.h"

namespace korvo::engine {

std::string colourWord(int player) {
  // Any number other than white's code reads as black.
  return std::string(gtp::colorName(player == go::kWhiteCode ? go::Colour::White : go::Colour::Black));
}

std::string komiText(double komi) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", komi);
  return text;
}

bool listsCommand(const std::string& list, std::string_view name) {
  size_t start = 0;
  // An end at list.size() puts start one past it and ends the loop, so a last line without a line
  // feed is still compared.
  while (start <= list.size()) {
    size_t end = list.find('\n', start);
    if (end == std::string::npos) end = list.size();
    std::string_view line = std::string_view(list).substr(start, end - start);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    if (line == name) return true;
    start = end + 1;
  }
  return false;
}

Reason quoted(std::string_view text) { return Reason::same("«" + std::string(text) + "»"); }

// For "illegal move" and "play black C3" the English reads: answered «? illegal move» to «play
// black C3».
Reason refusalOf(std::string_view message, std::string_view command) {
  return Reason{"respondeu ", "answered "} + quoted("? " + std::string(message)) + Reason{" a ", " to "} +
         quoted(command);
}

}  // namespace korvo::engine
