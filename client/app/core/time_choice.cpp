#include "client/app/core/time_choice.h"

#include <algorithm>

namespace korvo::app {

namespace {

using namespace typing_keys;

int withinBounds(int seconds) { return std::clamp(seconds, kShortestTimeLimit, kLongestTimeLimit); }

// The size of the step taken from `seconds` that way: the step of the band
// the step lies in.
int stepSize(int seconds, int direction) {
  const int from = direction > 0 ? seconds : seconds - 1;
  if (from < 2 * kMinute) return 30;
  if (from < 10 * kMinute) return kMinute;
  return 5 * kMinute;
}

// The number of `digits`, none when empty or too long to be a time.
std::optional<int> number(std::string_view digits) {
  if (digits.empty() || digits.size() > 2) return std::nullopt;
  int value = 0;
  for (char d : digits) {
    if (d < '0' || d > '9') return std::nullopt;
    value = value * 10 + (d - '0');
  }
  return value;
}

}  // namespace

int steppedTimeLimit(int seconds, int direction) {
  const int step = stepSize(seconds, direction);
  const int next = direction > 0 ? (seconds / step + 1) * step : ((seconds + step - 1) / step - 1) * step;
  return withinBounds(next);
}

std::optional<int> typedTimeLimit(std::string_view text) {
  const size_t colon = text.find(':');
  std::optional<int> minutes = number(text.substr(0, colon));
  std::optional<int> seconds = 0;
  if (colon != std::string_view::npos) {
    // ":45" is 45 seconds; "2:5" is not a time.
    if (colon == 0) minutes = 0;
    const std::string_view after = text.substr(colon + 1);
    seconds = after.size() == 2 ? number(after) : std::nullopt;
  }
  if (!minutes || !seconds || *seconds >= kMinute) return std::nullopt;
  const int total = *minutes * kMinute + *seconds;
  const int rounded = (total + kTimeStep / 2) / kTimeStep * kTimeStep;
  return withinBounds(rounded);
}

bool TimeEntry::type(unsigned char key) {
  if (key == kBackspace || key == kDelete) {
    if (m_count > 0) --m_count;
    return true;
  }
  const bool digit = key >= '0' && key <= '9';
  if (!digit && key != ':') return false;
  if (m_count == m_signs.size() || (key == ':' && text().find(':') != std::string_view::npos)) return true;
  m_signs[m_count++] = static_cast<char>(key);
  return true;
}

bool timeKey(unsigned char key, int& timeLimit, TimeEntry& entry) {
  switch (key) {
    case '+': timeLimit = steppedTimeLimit(timeLimit, 1); break;
    case '-': timeLimit = steppedTimeLimit(timeLimit, -1); break;
    case kReturn:
      if (const std::optional<int> typed = typedTimeLimit(entry.text())) timeLimit = *typed;
      break;
    case kEscape:
      if (!entry.typing()) return false;
      break;
    default: return entry.type(key);
  }
  // A step or a time taken ends the typing.
  entry.clear();
  return true;
}

}  // namespace korvo::app
