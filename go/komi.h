#pragma once
// Korvo's komi, given to White: 6.5 points. It is held in half points, so
// that every sum with it stays a whole number.

namespace korvo::go {

inline constexpr int kKomiHalfPoints = 13;
inline constexpr double kKomi = kKomiHalfPoints / 2.0;
// Its whole points, and the tenths after them as a score is written (5
// for the half point).
inline constexpr int kKomiWholePoints = kKomiHalfPoints / 2;
inline constexpr int kKomiTenths = kKomiHalfPoints % 2 * 5;

}  // namespace korvo::go
