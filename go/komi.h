#pragma once
// Korvo's komi, given to White: 6.5 points. It is held in half points, so
// that every sum with it stays a whole number.

namespace korvo::go {

inline constexpr int kKomiHalfPoints = 13;
inline constexpr double kKomi = kKomiHalfPoints / 2.0;
// Its whole points, without the half point.
inline constexpr int kKomiWholePoints = kKomiHalfPoints / 2;

}  // namespace korvo::go
