#pragma once
// A game opened from a file: its positions, as the server judged its moves
// one by one, and how they become the GameHistory that shows them or the
// one a game continued from one of them starts with. GL-free.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/core/game_analysis.h"
#include "client/app/core/game_state.h"
#include "sgf/game_record.h"
#include "wire/board_text.h"
#include "wire/client_protocol.h"

namespace korvo::app {

// The board after some moves of the game, the prisoners taken so far and
// the move that led to it.
struct ReviewPosition {
  wire::ClientBoard board{};
  int32_t whiteCaptured = 0;
  int32_t blackCaptured = 0;
  wire::MoveFields move{};  // cleared for the start position
};

struct GameReview {
  sgf::GameRecord record;
  // positions[k] follows the first k moves and the setup steps after them;
  // positions[0] holds the setup before the first move.
  std::vector<ReviewPosition> positions;
  bool loading = false;  // the server is still judging the moves
  size_t shown = 0;      // the position on the board
  // The move the server refused, named ("jogada 4 (W B9) recusada pelas
  // regras do Korvo"); the positions stop before it. Empty when all moves
  // were judged.
  std::string refusedMove;
  // The file the game came from, or the one it is kept in; empty for none.
  std::string path;
  // The advisor's view of the positions (read from the record's comments
  // or found by the review) and the moves where the game turned.
  GameAnalysis analysis;
  std::vector<size_t> turning;
  // The advisor's run over the positions, while one goes on.
  struct Progress {
    bool running = false;
    size_t done = 0;
    size_t total = 0;
  } progress;
};

// An opened game shows its own board size; the player's stays the one the
// settings keep, and comes back when the opened game is left.
void showFileBoardSize(ClientState& state, int size);
void restoreChosenBoardSize(ClientState& state);

// Why the client cannot show this game, or nothing when it can.
std::optional<std::string> reviewRefusal(const sgf::GameRecord& record);

// The setup before the first move on an empty board.
ReviewPosition startPosition(const sgf::GameRecord& record);
// The setup steps between move k and the next (k counted from 1) applied
// to `board`; false when there are none.
bool applySetupAfter(const sgf::GameRecord& record, size_t k, wire::ClientBoard& board);
// True when stones are set up after the first move (a position an engine
// cannot be told as the moves that led to it).
bool setsUpDuringPlay(const sgf::GameRecord& record);
// The record's move k (counted from 0).
const sgf::Move& moveAt(const sgf::GameRecord& record, size_t k);
// The request fields of the record's move (player 1 white, 2 black).
wire::MoveFields moveFieldsOf(const sgf::Move& move);
// The position after `move`, as the server judged it.
ReviewPosition positionAfter(const ReviewPosition& before, const wire::JudgedMove& judged,
                             const wire::MoveFields& move);

// Records that show the positions: history[2 + k] holds positions[k] with
// move number k.
void fillReviewHistory(const std::vector<ReviewPosition>& positions, GameHistory& history);
// The history of a game played up to positions[k], as if its moves had been
// played in the client: one record per move, then the live record.
void fillPlayHistory(const std::vector<ReviewPosition>& positions, size_t k, GameHistory& history);
// An engine learns positions[k] as plays: the setup stones, then the
// moves; or the stones of the position when some were set up in play.
std::vector<wire::MoveFields> playsUpTo(const GameReview& review, size_t k, int boardSize);
// The colour of each move that led to a position: movers[k - 1] made
// positions[k].
std::vector<go::Colour> moversOf(const GameReview& review);
// The colour to move at positions[k] (colour index).
int colourToMove(const GameReview& review, size_t k);

// A game file read and checked: its record, or why it cannot be shown (one
// line, naming the file).
struct OpenedGame {
  std::optional<sgf::GameRecord> record;
  std::string refusal;
  std::string warning;  // a game read whole though something was amiss
};
OpenedGame openGameFile(const std::string& path);

// The node's property `id` with a value; nullptr when it has none.
const sgf::Property* valuedProperty(const std::vector<sgf::Property>& properties, std::string_view id);
// The node's comment (C) as text; empty when it has none.
std::string commentOf(const std::vector<sgf::Property>& properties);

// "B D4" or "W pass": how the refusal names a move.
std::string moveName(const sgf::Move& move, int size);
// How the refusal of the record's move k (from 0) reads.
std::string refusedMoveLine(const sgf::GameRecord& record, size_t k);

}  // namespace korvo::app
