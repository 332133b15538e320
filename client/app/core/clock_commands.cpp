/*
 * Writes a game's clock as pairs of GTP command lines, the kgs form first and the plain form
 * second. The settings and each time_left must be sent in the same form, since the two count
 * byo-yomi differently.
 */
#include "client/app/core/clock_commands.h"

namespace korvo::app {

namespace {

std::string numbers(int64_t a, int64_t b, int64_t c) {
  return std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c);
}

}  // namespace

ClockCommands clockCommands(const TimeControl& c) {
  const std::string main = std::to_string(c.mainSeconds);
  switch (c.kind) {
    case ClockKind::PerMove: return {};
    // B > 0 with S = 0 is no limit.
    case ClockKind::None: return {"kgs-time_settings none", "time_settings 0 1 0"};
    case ClockKind::Absolute:
    case ClockKind::Fischer:
      return {"kgs-time_settings absolute " + main, "time_settings " + numbers(c.mainSeconds, 0, 0)};
    // With 600 s and 5 periods of 30 s the kgs form ends in "600 30 5" and the plain one in "600
    // 30 1".
    case ClockKind::ByoYomi:
      return {"kgs-time_settings byoyomi " + numbers(c.mainSeconds, c.periodSeconds, c.periods),
              "time_settings " + numbers(c.mainSeconds, c.periodSeconds, 1)};
    case ClockKind::Canadian:
      return {"kgs-time_settings canadian " + numbers(c.mainSeconds, c.periodSeconds, c.periods),
              "time_settings " + numbers(c.mainSeconds, c.periodSeconds, c.periods)};
  }
  return {};
}

// In byo-yomi with 25 s and 3 periods left, black's kgs line ends in "25 3" and the plain one in
// "25 1".
ClockCommands timeLeftCommands(const TimeControl& control, const char* colourName, const ClockReading& left) {
  if (!control.losesOnTime()) return {};
  const std::string head = "time_left " + std::string(colourName) + " " + std::to_string(left.seconds) + " ";
  const int count = left.overtime ? left.count : 0;
  // time_settings gave byo-yomi one stone per period.
  const int stones = control.kind == ClockKind::ByoYomi && left.overtime ? 1 : count;
  return {head + std::to_string(count), head + std::to_string(stones)};
}

}  // namespace korvo::app
