#pragma once
// The words the client's side of an engine writes and says: colours and
// komi as commands carry them, and what an engine's refusal reads as.

#include <string>
#include <string_view>

#include "client/engine/reason.h"

namespace korvo::engine {

// "black" or "white" for a player numbered as on the wire (1 white).
std::string colourWord(int player);
// Komi with one decimal: "6.5".
std::string komiText(double komi);
// Whether a list_commands answer holds `name` on a line of its own.
bool listsCommand(const std::string& list, std::string_view name);
// «text», the same in both languages.
Reason quoted(std::string_view text);
// The engine answered `command` with "? message".
Reason refusalOf(std::string_view message, std::string_view command);

}  // namespace korvo::engine
