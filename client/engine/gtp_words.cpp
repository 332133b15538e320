#include "client/engine/gtp_words.h"

#include <cstdio>

#include "go/colour.h"
#include "gtp/vertex.h"

namespace korvo::engine {

std::string colourWord(int player) {
  return std::string(gtp::colorName(player == go::kWhiteCode ? go::Colour::White : go::Colour::Black));
}

std::string komiText(double komi) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", komi);
  return text;
}

Reason quoted(std::string_view text) { return Reason::same("«" + std::string(text) + "»"); }

Reason refusalOf(std::string_view message, std::string_view command) {
  return Reason{"respondeu ", "answered "} + quoted("? " + std::string(message)) + Reason{" a ", " to "} +
         quoted(command);
}

}  // namespace korvo::engine
