#pragma once
// Reads the first game of a collection into a GameRecord: the root's facts
// and the main line (the first variation at every node) as steps in the
// file's order: a node's setup (AB AW AE PL) and its moves (B W, two in one
// node read in order) each become a step. Reads FF[1] to FF[4]: old long
// property names, "tt" passes on boards up to 19, compressed point lists,
// junk before the first game, a file cut short after a whole node (with a
// warning). Never throws; a refusal says where and why, in English and in
// Portuguese, quoting at most a few dozen characters of the file.
//
// A fault after the root keeps what came before it: the record then holds
// the main line up to the node at fault and is not complete. The record's
// limits (kMaxMoves and the others) are faults of the node that passes
// them. Time and memory grow with the file's length alone.

#include <optional>
#include <string>
#include <string_view>

#include "sgf/game_record.h"

namespace korvo::sgf {

struct ReadError {
  int line = 0;  // from 1; 0 when the fault has no place in the text
  int column = 0;
  std::string reason;            // in English
  std::string portugueseReason;  // the same in Portuguese
  // "line 3, column 7: <reason>", or the reason alone.
  std::string message() const;
  // "linha 3, coluna 7: <razão>", or the reason alone.
  std::string portugueseMessage() const;
};

struct ReadResult {
  // The main line as far as it could be read; none when the root could not.
  std::optional<GameRecord> record;
  bool complete = false;  // the record holds the whole main line
  ReadError error;        // why there is no record, or why it stops short
  // Something amiss in a game read whole (a missing last ")").
  std::optional<ReadError> warning;
  bool ok() const { return record.has_value() && complete; }
};

ReadResult readGame(std::string_view text);

}  // namespace korvo::sgf
