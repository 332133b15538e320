// Choosing the clock on the game screen: typed numbers, steps, refusals
// in place, the kinds in turn, and the time control a choice gives.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/app/core/clock_fields.h"

namespace korvo::app {
namespace {

using F = ClockField;

// A bare number means minutes for the main time and the Canadian stones' time, so 5 gives 300 and
// 10 gives 600, but seconds for a period or an increment. After a colon two digits below 60 are
// required, and a count takes no colon.
TEST(ClockFields, TypedTimesAndCountsReadByTheirField) {
  const struct {
    ClockField field;
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {F::Main, "5", 300},          {F::Main, "2:30", 150},
      {F::Main, ":45", 45},         {F::Main, "2:5", std::nullopt},
      {F::Main, "", std::nullopt},  {F::Main, "1:60", std::nullopt},
      {F::PeriodSeconds, "30", 30}, {F::PeriodSeconds, "1:00", 60},
      {F::Increment, "10", 10},     {F::StonesSeconds, "10", 600},
      {F::Periods, "12", 12},       {F::Stones, "1:2", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(typedFieldValue(c.field, c.text), c.value) << static_cast<int>(c.field) << " " << c.text;
}

// The step depends on the direction at a boundary: from 600 it is 300 up but 60 down. The lower
// limit depends on the kind: main time may reach 0 with byo-yomi, while an absolute clock stops at
// 60, having nothing else to run on.
TEST(ClockFields, StepsGrowWithTheValueAndStopAtTheRange) {
  const struct {
    ClockField field;
    ClockKind kind;
    int from, direction, to;
  } cases[] = {
      {F::Main, ClockKind::ByoYomi, 600, 1, 900},         {F::Main, ClockKind::ByoYomi, 600, -1, 540},
      {F::Main, ClockKind::ByoYomi, 90, -1, 60},          {F::Main, ClockKind::ByoYomi, 30, -1, 0},
      {F::Main, ClockKind::Absolute, 60, -1, 60},         {F::Main, ClockKind::Fischer, 5400, 1, 5400},
      {F::PeriodSeconds, ClockKind::ByoYomi, 30, -1, 25}, {F::PeriodSeconds, ClockKind::ByoYomi, 5, -1, 5},
      {F::Periods, ClockKind::ByoYomi, 30, 1, 30},        {F::Stones, ClockKind::Canadian, 25, 1, 26},
  };
  for (const auto& c : cases)
    EXPECT_EQ(steppedFieldValue(c.field, c.kind, c.from, c.direction), c.to)
        << static_cast<int>(c.field) << " from " << c.from;
}

// clockKey returns whether it used the key, so that the screen can pass an unused one on. The
// steps build on each other: choice and editing carry over from one key to the next.
TEST(ClockFields, KeysStepTypeTakeAndRefuseInPlace) {
  ClockChoice choice;
  choice.kind = ClockKind::ByoYomi;
  ClockEditing editing;
  EXPECT_FALSE(clockKey('5', choice, editing)) << "no number chosen: the komi takes the key";
  // The index counts within the fields of the chosen kind; for byo-yomi 0 is the main time, 1 the
  // periods and 2 the seconds of a period.
  chooseClockField(editing, 2);  // the period's seconds
  for (const unsigned char key : {'9', '9', '9'}) EXPECT_TRUE(clockKey(key, choice, editing));
  EXPECT_TRUE(clockKey(13, choice, editing));
  EXPECT_TRUE(editing.refused) << "999 s is out of range";
  EXPECT_EQ(editing.entry.text(), "999") << "it stays typed";
  EXPECT_EQ(choice.periodSeconds, 30);
  EXPECT_EQ(rangeText(F::PeriodSeconds, choice.kind), "0:05 - 10:00");
  // Backspace turns 999 into 99, which is within 0:05 to 10:00, so the next Enter stores it.
  EXPECT_TRUE(clockKey(8, choice, editing));
  EXPECT_FALSE(editing.refused) << "editing it takes the refusal back";
  EXPECT_TRUE(clockKey(13, choice, editing));
  EXPECT_EQ(choice.periodSeconds, 99);
  EXPECT_FALSE(editing.entry.typing());
  // A step from a typed value lands on a round one: 99 goes to 90.
  EXPECT_TRUE(clockKey('-', choice, editing));
  EXPECT_EQ(choice.periodSeconds, 90);
  chooseClockField(editing, 0);
  EXPECT_TRUE(clockKey('+', choice, editing));
  EXPECT_EQ(choice.mainSeconds, 900);
  EXPECT_TRUE(clockKey('7', choice, editing));
  EXPECT_TRUE(clockKey(27, choice, editing));
  EXPECT_FALSE(editing.entry.typing()) << "Escape drops what is typed";
  EXPECT_EQ(editing.field, 0);
  EXPECT_TRUE(clockKey(27, choice, editing));
  EXPECT_EQ(editing.field, -1) << "and then lets the number go";
  // Leaving the screen takes a number typed, or drops one refused.
  chooseClockField(editing, 1);
  clockKey('8', choice, editing);
  takeTypedClockValue(choice, editing);
  EXPECT_EQ(choice.periods, 8);
  chooseClockField(editing, 1);
  // 40 is above the limit of 30 periods. Enter would keep it typed for correction, but on leaving
  // it is dropped and the 8 stored before stays.
  for (const unsigned char key : {'4', '0'}) clockKey(key, choice, editing);
  takeTypedClockValue(choice, editing);
  EXPECT_EQ(choice.periods, 8);
  EXPECT_EQ(editing.field, -1);
}

// A fresh choice is per move, so six steps go once round the kinds. The first step already lifts
// the main time from 0 to 60, and it stays there even for byo-yomi, which would allow 0. The
// chosen field is let go each time, since its index could mean another number in the next kind, or
// none.
TEST(ClockFields, KindsComeInTurnEachWithItsNumbers) {
  ClockChoice choice;
  choice.mainSeconds = 0;
  ClockEditing editing;
  chooseClockField(editing, 0);
  const struct {
    ClockKind kind;
    size_t fields;
    int main;
  } expected[] = {{ClockKind::None, 0, 60},     {ClockKind::Absolute, 1, 60}, {ClockKind::ByoYomi, 3, 60},
                  {ClockKind::Canadian, 3, 60}, {ClockKind::Fischer, 2, 60},  {ClockKind::PerMove, 0, 60}};
  for (const auto& e : expected) {
    cycleClockKind(choice, editing);
    EXPECT_EQ(choice.kind, e.kind);
    EXPECT_EQ(fieldsOf(choice.kind).count, e.fields);
    EXPECT_EQ(choice.mainSeconds, e.main) << "a clock without overtime needs some main time";
    EXPECT_EQ(editing.field, -1);
  }
  // A choice keeps the numbers of all kinds side by side, while a time control has one count and
  // one time for overtime. Canadian fills them with 20 stones and 400 seconds, byo-yomi with 5
  // periods of 30, and the increment of 10 stays out of both.
  const ClockChoice canadian{ClockKind::Canadian, 300, 5, 30, 20, 400, 10};
  EXPECT_EQ(timeControlOf(canadian, 45), (TimeControl{45, ClockKind::Canadian, 300, 20, 400, 0}));
  const ClockChoice byoYomi{ClockKind::ByoYomi, 300, 5, 30, 20, 400, 10};
  EXPECT_EQ(timeControlOf(byoYomi, 45), (TimeControl{45, ClockKind::ByoYomi, 300, 5, 30, 0}));
  EXPECT_EQ(timeControlOf(ClockChoice{}, 45), (TimeControl{45, ClockKind::PerMove}));
}

}  // namespace
}  // namespace korvo::app
