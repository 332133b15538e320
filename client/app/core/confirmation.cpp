#include "client/app/core/confirmation.h"

#include "client/app/core/menu_layout.h"

namespace korvo::app {

std::optional<Question> questionBefore(const ClientState& state, int item) {
  // Once counted the game has its result: nothing is given up.
  const Phase p = state.phase.phase;
  if (p != Phase::Playing && p != Phase::Marking) return std::nullopt;
  if (item == kResignItem) return Question{&messages::kResignCaption, &messages::kResignQuestion};
  if (item == kExitItem) return Question{&messages::kQuitCaption, &messages::kQuitQuestion};
  return std::nullopt;
}

}  // namespace korvo::app
