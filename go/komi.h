#pragma once
// The komi given to White, held in half points so that every sum with it
// stays a whole number: 6.5 points unless the player chooses another, from
// -50 to 50 in steps of half a point.

#include <optional>
#include <string>
#include <string_view>

namespace korvo::go {

inline constexpr int kKomiHalfPoints = 13;
inline constexpr double kKomi = kKomiHalfPoints / 2.0;
// Its whole points, without the half point.
inline constexpr int kKomiWholePoints = kKomiHalfPoints / 2;
// The komi of a handicap game unless the player chose another.
inline constexpr int kHandicapKomiHalfPoints = 1;
inline constexpr int kLeastKomiHalfPoints = -100;
inline constexpr int kMostKomiHalfPoints = 100;

constexpr double komiPoints(int halfPoints) { return halfPoints / 2.0; }
// Whole points of a komi, rounded toward zero: what is left over is -1, 0
// or 1 half point.
constexpr int komiWholePoints(int halfPoints) { return halfPoints / 2; }
constexpr bool komiInRange(int halfPoints) {
  return halfPoints >= kLeastKomiHalfPoints && halfPoints <= kMostKomiHalfPoints;
}

// "6.5", "0", "-2.5", "7": as files and engines write it.
std::string komiText(int halfPoints);
// A komi written "6.5", "+7", "-0.5", "7.0" or "6,5": its half points;
// none for other text or a komi off the half-point steps. The range is the
// caller's to check.
std::optional<int> readKomi(std::string_view text);
// A real komi (a file's KM) on the half-point steps; none when it is not.
std::optional<int> komiOfPoints(double points);

}  // namespace korvo::go
