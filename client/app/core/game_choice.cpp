/*
 * Applies the player's choices of board, handicap and komi to ClientState and keeps them
 * consistent with one another: a smaller board can lower the handicap, and a switch between even
 * and handicap games can change the komi. Typed komis pass through komiKey(), which checks them
 * before handing them to chooseKomi(). The label functions share one store that lasts for the run.
 */
#include "client/app/core/game_choice.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "client/app/core/game_state.h"
#include "client/app/core/opponent.h"
#include "go/handicap.h"
#include "go/komi.h"

namespace korvo::app {

namespace {

constexpr unsigned char kReturn = 13;
constexpr unsigned char kEscape = 27;

}  // namespace

const Label& keptMenuLabel(const std::string& text) {
  // Komis, typed texts and summaries are few and short: one label each for
  // the run.
  static std::mutex mutex;
  // A map's nodes do not move when others are added and nothing is erased here, so the references
  // handed out stay valid.
  static std::map<std::string, Label, std::less<>> kept;
  std::lock_guard lock(mutex);
  if (const auto found = kept.find(text); found != kept.end()) return found->second;
  return kept.emplace(text, runtimeLabel(text)).first->second;
}

bool komiKey(unsigned char key, ClientState& state) {
  KomiEntry& entry = state.komiEntry;
  if (key == kReturn) {
    // Return with nothing typed is still consumed, and the komi stays as it was.
    if (!entry.typing()) return true;
    const std::optional<int> typed = go::readKomi(entry.text());
    // The range is checked before chooseKomi(), whose clamp would otherwise turn an outlying komi
    // into the nearest limit without telling the player.
    if (!typed || !go::komiInRange(*typed)) {
      state.komiRefused = true;
      return true;
    }
    chooseKomi(state, *typed);
    return true;
  }
  if (key == kEscape) {
    if (!entry.typing()) return false;
    entry.clear();
    state.komiRefused = false;
    return true;
  }
  if (!entry.type(key)) return false;
  state.komiRefused = false;
  return true;
}

void chooseBoard(ClientState& state, int size) {
  state.boardSize = size;
  // This only ever lowers the handicap; going back to a larger board does not restore the earlier
  // number.
  state.handicap = std::min(state.handicap, go::maxHandicap(size));
}

void chooseHandicap(ClientState& state, int stones) {
  // Read before the handicap is overwritten, since the komi rule below compares the old kind of
  // game with the new.
  const bool wasEven = state.handicap < go::kMinHandicap;
  const bool even = stones < go::kMinHandicap;
  state.handicap = even ? 0 : std::min(stones, go::maxHandicap(state.boardSize));
  // The komi follows the change between even and handicap games while it
  // is the one that went with the old kind.
  if (wasEven && !even && state.komiHalfPoints == go::kKomiHalfPoints)
    state.komiHalfPoints = go::kHandicapKomiHalfPoints;
  else if (!wasEven && even && state.komiHalfPoints == go::kHandicapKomiHalfPoints)
    state.komiHalfPoints = go::kKomiHalfPoints;
}

void chooseKomi(ClientState& state, int halfPoints) {
  state.komiHalfPoints = std::clamp(halfPoints, go::kLeastKomiHalfPoints, go::kMostKomiHalfPoints);
  // Choosing a komi from the list also discards one half typed, along with its refusal.
  state.komiEntry.clear();
  state.komiRefused = false;
}

const Label& komiLabel(int halfPoints) { return keptMenuLabel(go::komiText(halfPoints)); }

const Label& typedKomiLabel(std::string_view typed) { return keptMenuLabel(std::string(typed) + "_"); }

}  // namespace korvo::app
