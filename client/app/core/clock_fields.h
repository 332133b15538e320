#pragma once
// Choosing the clock on the game screen: its kind, cycled, and the numbers
// that kind has (main time, byo-yomi's periods and their seconds, Canadian
// stones and their time, Fischer's increment), one chosen at a time and
// changed by − and + or typed: a time as minutes ("5"), minutes and
// seconds ("2:30") or, for a period or an increment, seconds ("30"); a
// count as a number. A number typed out of its range is refused in place:
// it stays typed and the screen says so. GL-free.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "client/app/core/clock_choice.h"
#include "client/app/core/time_choice.h"

namespace korvo::app {

enum class ClockField : uint8_t { Main, Periods, PeriodSeconds, Stones, StonesSeconds, Increment };

struct FieldRange {
  int low = 0;
  int high = 0;
  bool time = true;  // seconds shown as m:ss; else a count
};

// The kinds in the order the screen cycles them.
inline constexpr std::array<ClockKind, 6> kClockKinds = {ClockKind::PerMove,  ClockKind::None,
                                                         ClockKind::Absolute, ClockKind::ByoYomi,
                                                         ClockKind::Canadian, ClockKind::Fischer};

// The fields of `kind`, in the order the screen shows them.
struct ClockFields {
  std::array<ClockField, 3> fields{};
  size_t count = 0;
};
ClockFields fieldsOf(ClockKind kind);
FieldRange rangeOf(ClockField field, ClockKind kind);
int& valueOf(ClockChoice& choice, ClockField field);
int valueOf(const ClockChoice& choice, ClockField field);

// The value as the screen writes it: "10:00", "0:30", "25".
std::string fieldText(ClockField field, int value);
// The range as the refusal says it: "0:05 a 10:00" ("0:05 to 10:00").
std::string rangeText(ClockField field, ClockKind kind);

// A text typed for `field`: its value, none when it does not read (its
// range is not looked at here).
std::optional<int> typedFieldValue(ClockField field, std::string_view text);
// The next value from `value` up (direction > 0) or down, within the
// range: times by 30 s under 2 min, by a minute under 10, by 5 above
// (seconds fields by 5 s under a minute), counts by one.
int steppedFieldValue(ClockField field, ClockKind kind, int value, int direction);

// What the game screen keeps of the clock being chosen.
struct ClockEditing {
  int field = -1;  // the index in fieldsOf of the field chosen, or -1
  TimeEntry entry;
  bool refused = false;  // what is typed is out of range
};

// The next kind; the chosen field is let go.
void cycleClockKind(ClockChoice& choice, ClockEditing& editing);
// The field at `index` of the kind's fields is chosen (a click on it).
void chooseClockField(ClockEditing& editing, int index);
// A key for the chosen field: + and − step, digits, ':' and Backspace
// type, Return takes a value typed (refused in place when out of range),
// Escape drops what is typed, or with nothing typed lets the field go.
// False when no field is chosen or the key is none of these.
bool clockKey(unsigned char key, ClockChoice& choice, ClockEditing& editing);
// A value half typed is taken (or dropped when refused) as the screen is
// left.
void takeTypedClockValue(ClockChoice& choice, ClockEditing& editing);

}  // namespace korvo::app
