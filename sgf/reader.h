#pragma once
// Reads the first game of a collection into a GameRecord: the root's facts,
// setup stones placed before the first move, and the main line (the first
// variation at every node). Reads FF[1] to FF[4]: old long property names,
// "tt" passes on boards up to 19, compressed point lists, junk before the
// first game. Never throws; a refusal says where and why.

#include <optional>
#include <string>
#include <string_view>

#include "sgf/game_record.h"

namespace korvo::sgf {

struct ReadError {
  int line = 0;  // from 1; 0 when the fault has no place in the text
  int column = 0;
  std::string reason;
  // "line 3, column 7: <reason>", or the reason alone.
  std::string message() const;
};

struct ReadResult {
  std::optional<GameRecord> record;
  ReadError error;  // when there is no record
  bool ok() const { return record.has_value(); }
};

ReadResult readGame(std::string_view text);

}  // namespace korvo::sgf
