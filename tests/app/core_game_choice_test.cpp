// The game screen's choices: the komi typed key by key, and the komi that
// follows a change between even and handicap games.
#include <gtest/gtest.h>

#include <string>

#include "client/app/core/game_choice.h"
#include "client/app/core/game_state.h"

namespace korvo::app {
namespace {

constexpr unsigned char kReturn = 13;
constexpr unsigned char kEscape = 27;
constexpr unsigned char kBackspace = 8;

TEST(GameChoice, KomiTypedIsTakenWithReturnOrRefusedInPlace) {
  struct KeysCase {
    const char* keys;  // '\r' Return, '\x1b' Escape, '\b' Backspace
    int komi;          // half points after them, from 6.5
    const char* typed;
    bool refused;
  };
  const KeysCase cases[] = {
      {"7.5\r", 15, "", false},       {"-3\r", -6, "", false},         {"+0,5\r", 1, "", false},
      {"50\r", 100, "", false},       {"-50\r", -100, "", false},      {"50.5\r", 13, "50.5", true},
      {"-51\r", 13, "-51", true},     {"6.2\r", 13, "6.2", true},      {"-\r", 13, "-", true},
      {"6.2\r\b5\r", 13, "", false},                                    // mended in place, then taken
      {"12\x1b", 13, "", false},      {"1-2.3.4", 13, "12.34", false},  // a sign only first, one point
      {"123456", 13, "12345", false},                                   // five signs at most
      {"\r", 13, "", false},                                            // nothing typed: nothing changes
  };
  for (const KeysCase& c : cases) {
    ClientState s;
    for (const char* k = c.keys; *k; ++k) {
      const unsigned char key = *k == '\r' ? kReturn : *k == '\x1b' ? kEscape : *k == '\b' ? kBackspace : *k;
      EXPECT_TRUE(komiKey(key, s)) << c.keys;
    }
    EXPECT_EQ(s.komiHalfPoints, c.komi) << c.keys;
    EXPECT_EQ(std::string(s.komiEntry.text()), c.typed) << c.keys;
    EXPECT_EQ(s.komiRefused, c.refused) << c.keys;
  }
  ClientState s;
  EXPECT_FALSE(komiKey('x', s));
  EXPECT_FALSE(komiKey(kEscape, s)) << "Escape with nothing typed is not the komi's";
}

TEST(GameChoice, HandicapBringsItsKomiUnlessAnotherWasChosen) {
  ClientState s;
  chooseHandicap(s, 3);
  EXPECT_EQ(s.handicap, 3);
  EXPECT_EQ(s.komiHalfPoints, 1) << "0.5 for a handicap game";
  chooseHandicap(s, 5);
  EXPECT_EQ(s.komiHalfPoints, 1);
  chooseHandicap(s, 0);
  EXPECT_EQ(s.komiHalfPoints, 13) << "back to 6.5 for an even game";
  chooseKomi(s, 15);
  chooseHandicap(s, 2);
  EXPECT_EQ(s.komiHalfPoints, 15) << "a komi chosen stays";
  chooseHandicap(s, 0);
  EXPECT_EQ(s.komiHalfPoints, 15);
  // A board takes no more stones than it has points for.
  chooseHandicap(s, 9);
  chooseBoard(s, 13);
  EXPECT_EQ(s.handicap, 9);
  chooseBoard(s, 8);
  EXPECT_EQ(s.handicap, 4);
  chooseHandicap(s, 1);
  EXPECT_EQ(s.handicap, 0) << "one stone is an even game";
}

}  // namespace
}  // namespace korvo::app
