#pragma once
// Choosing the time per move on the options screen: − and + (on screen or
// as keys) step by a size that suits the time, and a time typed as minutes
// ("5") or minutes and seconds ("2:30") is taken with Return. Every time
// stays within kShortestTimeLimit..kLongestTimeLimit, in kTimeStep seconds.
// GL-free.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace korvo::app {

// The keys that type, take and drop a time, and a minute's seconds.
namespace typing_keys {
constexpr int kMinute = 60;
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kReturn = 13;
constexpr unsigned char kEscape = 27;
constexpr unsigned char kDelete = 127;
}  // namespace typing_keys

// The time a human may think per move, in seconds.
constexpr int kTimeStep = 5;
constexpr int kShortestTimeLimit = 30;
constexpr int kLongestTimeLimit = 3600;

// The next time from `seconds` up (direction > 0) or down: steps of 30
// seconds below 2 minutes, of a minute below 10 and of 5 minutes above; a
// time between steps goes to the next step that way. Within the bounds.
int steppedTimeLimit(int seconds, int direction);

// A typed time, "M" minutes or "M:SS", rounded to kTimeStep and kept within
// the bounds; none for an empty text, seconds of 60 or more, or other signs.
std::optional<int> typedTimeLimit(std::string_view text);

// The keys of the time typed so far.
class TimeEntry {
 public:
  static constexpr size_t kMostSigns = 5;  // "60:00"

  // A digit or ':' is added (not past kMostSigns, one ':' at most);
  // Backspace or Delete takes the last sign back. False for other keys.
  bool type(unsigned char key);
  bool typing() const { return m_count > 0; }
  std::string_view text() const { return std::string_view(m_signs.data(), m_count); }
  void clear() { m_count = 0; }

 private:
  std::array<char, kMostSigns> m_signs{};
  size_t m_count = 0;
};

// A key on the options screen, for the time row: + and − step, digits, ':'
// and Backspace type, Return takes a time typed (one that does not read as
// a time is dropped), Escape drops what was typed. False when the key is
// none of these, or Escape with nothing typed.
bool timeKey(unsigned char key, int& timeLimit, TimeEntry& entry);

}  // namespace korvo::app
