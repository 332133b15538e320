#pragma once
// What a menu choice asks before it acts: resigning, or quitting, while a
// game is in progress (from its first turn to the score) asks the player to
// confirm; elsewhere the choice acts at once. GL-free.

#include <optional>

#include "client/app/core/game_state.h"
#include "client/app/core/messages.h"

namespace korvo::app {

struct Question {
  const Message* caption = nullptr;
  const Message* text = nullptr;
};

// The question to ask before the menu item `item` acts, if any.
std::optional<Question> questionBefore(const ClientState& state, int item);

}  // namespace korvo::app
