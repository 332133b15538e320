/*
 * Edits the clock choice by keys and clicks, one field at a time. A key goes through clockKey,
 * which steps the chosen field's value or adds to the typed entry; the choice changes by typing
 * only when the entry is taken, after it reads and lies in the field's range. ClockEditing holds
 * the field as an index into the fields of the current kind, so it must be reset whenever the kind
 * changes.
 */
#include "client/app/core/clock_fields.h"

#include <algorithm>

namespace korvo::app {

namespace {

using namespace typing_keys;

// Fields whose plain number reads as seconds rather than minutes.
bool inSeconds(ClockField f) { return f == ClockField::PeriodSeconds || f == ClockField::Increment; }

// The limit on length also bounds the value: callers pass at most 3, so it stays under 1000 and
// cannot overflow, even when turned from minutes into seconds.
std::optional<int> digits(std::string_view text, size_t most) {
  if (text.empty() || text.size() > most) return std::nullopt;
  int value = 0;
  for (const char d : text) {
    if (d < '0' || d > '9') return std::nullopt;
    value = value * 10 + (d - '0');
  }
  return value;
}

// The index is not checked here, so chosen() must hold first.
ClockField fieldAt(const ClockChoice& choice, const ClockEditing& editing) {
  return fieldsOf(choice.kind).fields[static_cast<size_t>(editing.field)];
}

bool chosen(const ClockChoice& choice, const ClockEditing& editing) {
  return editing.field >= 0 && static_cast<size_t>(editing.field) < fieldsOf(choice.kind).count;
}

// Takes what is typed when it reads and is in range; refuses it in place
// otherwise. True when taken.
bool takeTyped(ClockChoice& choice, ClockEditing& editing) {
  const ClockField f = fieldAt(choice, editing);
  const FieldRange r = rangeOf(f, choice.kind);
  const std::optional<int> typed = typedFieldValue(f, editing.entry.text());
  // The text stays in the entry when refused, so it can be corrected; the choice keeps its former
  // value.
  if (!typed || *typed < r.low || *typed > r.high) {
    editing.refused = true;
    return false;
  }
  valueOf(choice, f) = *typed;
  editing.entry.clear();
  editing.refused = false;
  return true;
}

}  // namespace

ClockFields fieldsOf(ClockKind kind) {
  using F = ClockField;
  switch (kind) {
    case ClockKind::None:
    case ClockKind::PerMove: return {};
    case ClockKind::Absolute: return {{F::Main}, 1};
    case ClockKind::ByoYomi: return {{F::Main, F::Periods, F::PeriodSeconds}, 3};
    case ClockKind::Canadian: return {{F::Main, F::Stones, F::StonesSeconds}, 3};
    case ClockKind::Fischer: return {{F::Main, F::Increment}, 2};
  }
  return {};
}

FieldRange rangeOf(ClockField field, ClockKind kind) {
  switch (field) {
    // Without overtime a game needs some main time.
    case ClockField::Main:
      return {kind == ClockKind::ByoYomi || kind == ClockKind::Canadian ? 0 : kMinute, 90 * kMinute, true};
    case ClockField::Periods: return {1, 30, false};
    case ClockField::PeriodSeconds: return {5, 10 * kMinute, true};
    case ClockField::Stones: return {1, 100, false};
    case ClockField::StonesSeconds: return {30, 60 * kMinute, true};
    case ClockField::Increment: return {1, 5 * kMinute, true};
  }
  return {};
}

// Gives a reference into the choice, so the caller writes the number in place; no range is
// enforced here.
int& valueOf(ClockChoice& c, ClockField field) {
  switch (field) {
    case ClockField::Main: return c.mainSeconds;
    case ClockField::Periods: return c.periods;
    case ClockField::PeriodSeconds: return c.periodSeconds;
    case ClockField::Stones: return c.stones;
    case ClockField::StonesSeconds: return c.stonesSeconds;
    case ClockField::Increment: return c.incrementSeconds;
  }
  return c.mainSeconds;
}

// Reuses the overload above by casting const away; the reference is only read, so the choice is
// not changed.
int valueOf(const ClockChoice& c, ClockField field) { return valueOf(const_cast<ClockChoice&>(c), field); }

std::string fieldText(ClockField field, int value) {
  // Whether a field is a time does not depend on the kind, so any kind serves for the question.
  if (!rangeOf(field, ClockKind::ByoYomi).time) return std::to_string(value);
  const int rest = value % kMinute;
  return std::to_string(value / kMinute) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

std::string rangeText(ClockField field, ClockKind kind) {
  const FieldRange r = rangeOf(field, kind);
  return fieldText(field, r.low) + " - " + fieldText(field, r.high);
}

// For main time "5" gives 300, for a period "30" gives 30, and "2:30" gives 150 for either.
std::optional<int> typedFieldValue(ClockField field, std::string_view text) {
  if (!rangeOf(field, ClockKind::ByoYomi).time) return digits(text, 3);
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    const std::optional<int> n = digits(text, 3);
    if (!n) return std::nullopt;
    return inSeconds(field) ? *n : *n * kMinute;
  }
  // Nothing before the colon means zero minutes, so ":45" is 45 s. The seconds need exactly two
  // digits below 60: "2:5" and "1:75" do not read.
  const std::optional<int> minutes = colon == 0 ? std::optional<int>(0) : digits(text.substr(0, colon), 2);
  const std::string_view after = text.substr(colon + 1);
  const std::optional<int> seconds = after.size() == 2 ? digits(after, 2) : std::nullopt;
  if (!minutes || !seconds || *seconds >= kMinute) return std::nullopt;
  return *minutes * kMinute + *seconds;
}

int steppedFieldValue(ClockField field, ClockKind kind, int value, int direction) {
  const FieldRange r = rangeOf(field, kind);
  int step = 1;
  if (r.time) {
    // Going down, the step is that of the range just below the value, so the boundaries are the
    // same both ways: from 2:00 up gives 3:00, down gives 1:30.
    const int from = direction > 0 ? value : value - 1;
    step = from < kMinute && inSeconds(field) ? 5
           : from < 2 * kMinute               ? 30
           : from < 10 * kMinute              ? kMinute
                                              : 5 * kMinute;
  }
  // Values land on multiples of the step rather than moving by it: with a step of 60, 130 s goes
  // up to 180 and down to 120. The clamp then holds the result at the range's ends.
  const int next = direction > 0 ? (value / step + 1) * step : ((value + step - 1) / step - 1) * step;
  return std::clamp(next, r.low, r.high);
}

void cycleClockKind(ClockChoice& choice, ClockEditing& editing) {
  const auto at = std::find(kClockKinds.begin(), kClockKinds.end(), choice.kind);
  // A kind not in the list starts again at the first, and the remainder below wraps from the last
  // to the first.
  const size_t i = at == kClockKinds.end() ? 0 : static_cast<size_t>(at - kClockKinds.begin()) + 1;
  choice.kind = kClockKinds[i % kClockKinds.size()];
  editing = ClockEditing{};
  // A main time the new kind cannot take comes into its range.
  const FieldRange main = rangeOf(ClockField::Main, choice.kind);
  // Coming from byo-yomi with no main time, the next kinds that need some would otherwise start at
  // 0; it becomes one minute.
  choice.mainSeconds = std::clamp(choice.mainSeconds, main.low, main.high);
}

void chooseClockField(ClockEditing& editing, int index) {
  // A second click on the same field keeps what is typed, while another field starts with an empty
  // entry.
  if (editing.field == index) return;
  editing = ClockEditing{};
  editing.field = index;
}

bool clockKey(unsigned char key, ClockChoice& choice, ClockEditing& editing) {
  if (!chosen(choice, editing)) return false;
  const ClockField f = fieldAt(choice, editing);
  switch (key) {
    case '+':
    case '-':
      // Steps from the value last taken, not from the typed text, which is dropped.
      valueOf(choice, f) = steppedFieldValue(f, choice.kind, valueOf(choice, f), key == '+' ? 1 : -1);
      editing.entry.clear();
      editing.refused = false;
      return true;
    case kReturn:
      // Return counts as used even when the value is refused or nothing is typed, so it does not
      // fall through to the caller.
      if (editing.entry.typing()) takeTyped(choice, editing);
      return true;
    case kEscape:
      // Two presses are needed to leave a field with something typed: the first drops the text,
      // the second lets the field go.
      if (editing.entry.typing()) {
        editing.entry.clear();
        editing.refused = false;
      } else {
        editing.field = -1;
      }
      return true;
    case kBackspace:
    case kDelete: editing.refused = false; return editing.entry.type(key);
    default:
      // A key the entry does not accept leaves a refusal standing and goes back to the caller.
      if (!editing.entry.type(key)) return false;
      editing.refused = false;
      return true;
  }
}

void takeTypedClockValue(ClockChoice& choice, ClockEditing& editing) {
  if (chosen(choice, editing) && editing.entry.typing()) takeTyped(choice, editing);
  // The reset comes after the attempt and happens either way, so a refused text is lost here
  // rather than kept.
  editing = ClockEditing{};
}

}  // namespace korvo::app
