#pragma once
// The computer's levels: Korvo's own player (the server's, and korvo_gtp's
// lower ones) and korvo_gtp's tree search above them.

namespace korvo::go {

struct LevelRange {
  int first = 1;
  int last = 1;
  constexpr int count() const { return last - first + 1; }
  constexpr bool contains(long long level) const { return level >= first && level <= last; }
  // The nearest level of the range.
  constexpr int nearest(int level) const { return level < first ? first : level > last ? last : level; }
};

inline constexpr LevelRange kPlayerLevels{1, 6};
inline constexpr LevelRange kSearchLevels{kPlayerLevels.last + 1, 10};
// Every level korvo_gtp takes.
inline constexpr LevelRange kEngineLevels{kPlayerLevels.first, kSearchLevels.last};

}  // namespace korvo::go
