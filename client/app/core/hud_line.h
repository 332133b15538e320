#pragma once
// One line of news at the foot of the game view: what just happened that the
// board does not show (a pass the clock forced). A line shows for a few
// seconds of the game flow's clock, and a newer one takes its place. GL-free.

#include <cstdint>

#include "client/app/core/labels.h"

namespace korvo::app {

class HudLine {
 public:
  static constexpr int64_t kShownSeconds = 6;

  // `text` shows from `now` for `seconds`.
  void show(const Text& text, int64_t now, int64_t seconds = kShownSeconds);
  void clear() { m_text = nullptr; }
  // The line shown at `now`, or nullptr.
  const Text* at(int64_t now) const;

 private:
  const Text* m_text = nullptr;
  int64_t m_until = 0;
};

}  // namespace korvo::app
