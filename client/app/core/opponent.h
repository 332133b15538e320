#pragma once
// The computer player's choice: Korvo's own levels or one of the GTP
// engines of the list, and the labels the menu shows for it. Engine names
// come from the user's file, so their labels are made at run time.

#include <string_view>

#include "client/app/core/labels.h"
#include "go/levels.h"

namespace korvo::app {

// ClientState::opponent: Korvo's own levels, the engine given on the
// command line, or an engine of the list counted from 1.
constexpr int kKorvoOpponent = 0;
constexpr int kCommandLineOpponent = -1;
constexpr const char* kKorvoName = "KORVO";
// Korvo's levels as the menu's 1, 2, ...
constexpr int kKorvoLevels = go::kPlayerLevels.count();
static_assert(go::kPlayerLevels.first == 1 && labels::kLevels.size() == static_cast<size_t>(kKorvoLevels));
constexpr int kDefaultEngineLevel = 10;

// The cells of `text` in capitals; a sign the orange sheet lacks shows as
// "?", and the label ends at its capacity.
Label runtimeLabel(std::string_view text);
// The same, each letter in the case it is written in.
Label labelAsWritten(std::string_view text);

// A row of `heading` and a name, in the client's language. The label is
// kept for the whole run, so menu items may point at it.
const Label& keptRowLabel(const Text& heading, std::string_view name);
// The Options row: "ADVERSÁRIO: " and the opponent's name.
const Label& opponentRowLabel(std::string_view name);

}  // namespace korvo::app
