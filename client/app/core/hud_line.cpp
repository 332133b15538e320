#include "client/app/core/hud_line.h"

namespace korvo::app {

void HudLine::show(const Text& text, int64_t now, int64_t seconds) {
  m_text = &text;
  m_until = now + seconds;
}

const Text* HudLine::at(int64_t now) const { return now < m_until ? m_text : nullptr; }

}  // namespace korvo::app
