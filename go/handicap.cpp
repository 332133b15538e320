/*
 * Works out fixed handicap points by arithmetic on the board's side. fixedHandicap checks the
 * count against maxHandicap first, so its geometry runs only for boards that have those points.
 */
#include "go/handicap.h"

namespace korvo::go {
namespace {

constexpr int kSmallestSize = 7;
constexpr int kSmallestFullSize = 9;  // odd sides from here take nine
constexpr int kFourthLineSize = 13;
constexpr int kThirdLine = 3;
constexpr int kFourthLine = 4;
constexpr int kSmallMaximum = 4;
constexpr int kFullMaximum = 9;

}  // namespace

int maxHandicap(int size) {
  if (size < kSmallestSize) return 0;
  // An even side has no middle line, which leaves just the four corners; 7 x 7 gets the same four.
  if (size % 2 == 0 || size < kSmallestFullSize) return kSmallMaximum;
  return kFullMaximum;
}

std::optional<std::vector<Point>> fixedHandicap(int size, int stones) {
  if (stones < kMinHandicap || stones > maxHandicap(size)) return std::nullopt;
  // Lines counted as players count them, from the lower left corner.
  const int near = size >= kFourthLineSize ? kFourthLine : kThirdLine;
  // The mirror of near: on 19 x 19 near, far and middle are 4, 16 and 10; on 9 x 9 they are 3, 7
  // and 5.
  const int far = size + 1 - near;
  const int middle = (size + 1) / 2;
  const auto at = [size](int column, int row) { return Point{column, rowFromGtp(row, size)}; };
  std::vector<Point> points = {at(near, near), at(far, far)};
  if (stones >= 3) points.push_back(at(near, far));
  if (stones >= 4) points.push_back(at(far, near));
  if (stones >= 6) {
    points.push_back(at(near, middle));
    points.push_back(at(far, middle));
  }
  if (stones >= 8) {
    points.push_back(at(middle, near));
    points.push_back(at(middle, far));
  }
  // The centre completes every odd count.
  if (stones % 2 == 1 && stones >= 5) points.push_back(at(middle, middle));
  return points;
}

}  // namespace korvo::go
