/*
 * Turns a game file into positions that can be shown, played on from or told to an engine.
 * openGameFile() reads and parses the file and lets reviewRefusal() turn down games the client
 * cannot show. startPosition() then gives the first position, and positionAfter() with
 * applySetupAfter() gives each later one from a judged move. The fill functions and playsUpTo()
 * work from that list, where index k means "after k moves", while moveAt() counts the record's
 * moves from 0, so move k leads to position k + 1.
 */
#include "client/app/core/game_review.h"

#include <algorithm>

#include "client/app/core/game_choice.h"
#include "client/app/core/messages.h"
#include "go/handicap.h"
#include "go/point.h"
#include "gtp/vertex.h"
#include "sgf/file_io.h"
#include "sgf/reader.h"
#include "sgf/values.h"

namespace korvo::app {

namespace {

// The board as the move's animation starts: the new stone falling and the
// captured stones fading.
wire::ClientBoard animationOf(const ReviewPosition& before, const ReviewPosition& after, int size) {
  wire::ClientBoard out = after.board;
  const wire::MoveFields& m = after.move;
  if (m.kind == kStoneMove)
    wire::cellAt(out, m.x, m.y) = static_cast<uint8_t>(wire::cellAt(out, m.x, m.y) + kFallingOffset);
  for (int y = 1; y <= size; ++y) {
    for (int x = 1; x <= size; ++x) {
      // A ReviewPosition keeps no list of captures, so they are found by comparison: a stone that
      // stood before and whose point is empty after is shown fading.
      const uint8_t was = wire::cellAt(before.board, x, y);
      if (wire::cellAt(after.board, x, y) == kEmptyCell && (was == kWhiteCell || was == kBlackCell))
        wire::cellAt(out, x, y) = was == kWhiteCell ? kFadingWhite : kFadingBlack;
    }
  }
  return out;
}

// A handicap the board cannot take, or one its root's black stones do not
// set up.
std::optional<std::string> handicapRefusal(const sgf::GameRecord& record) {
  // A handicap below the smallest real one counts as none and needs no stones.
  if (record.handicap < go::kMinHandicap) return std::nullopt;
  const std::string ha = "HA[" + std::to_string(record.handicap) + "]";
  const int most = go::maxHandicap(record.size);
  if (record.handicap > most) {
    const std::string n = std::to_string(record.size);
    return ha + std::string(messages::kHandicapBoard.current()) + n + "x" + n +
           std::string(messages::kHandicapMost.current()) + std::to_string(most) +
           std::string(messages::kHandicapStones.current());
  }
  // Only the very first step can set up the handicap. When the record opens with a move the count
  // stays 0, and any handicap that got this far is refused.
  size_t stones = 0;
  if (!record.steps.empty())
    if (const auto* root = std::get_if<sgf::Setup>(&record.steps.front())) stones = root->black.size();
  if (stones != static_cast<size_t>(record.handicap))
    return ha + std::string(messages::kHandicapBut.current()) + std::to_string(stones) +
           std::string(messages::kBlackStones.current());
  return std::nullopt;
}

// The move fields keep their cleared values; callers that show a move fill them in.
BoardState recordOf(const ReviewPosition& p) {
  BoardState r;
  r.board = p.board;
  r.whiteCaptured = p.whiteCaptured;
  r.blackCaptured = p.blackCaptured;
  return r;
}

}  // namespace

void showFileBoardSize(ClientState& state, int size) {
  // Only the first file saves the player's size. With 19 chosen, opening a 13x13 game and then a
  // 9x9 one still keeps 19, not 13.
  if (state.keptBoardSize == 0) state.keptBoardSize = state.boardSize;
  state.boardSize = size;
}

void restoreChosenBoardSize(ClientState& state) {
  if (state.keptBoardSize == 0) return;
  state.boardSize = state.keptBoardSize;
  // Back to 0, which means nothing is kept, so a second call changes nothing and the next file
  // saves the size afresh.
  state.keptBoardSize = 0;
}

std::optional<std::string> reviewRefusal(const sgf::GameRecord& record) {
  // The size is checked first, since the handicap check asks for the most stones a board of this
  // size takes.
  if (!offeredBoardSize(record.size)) {
    const std::string n = std::to_string(record.size);
    return std::string(messages::kBoardOf.current()) + n + "x" + n +
           std::string(messages::kBoardsShown.current());
  }
  if (std::optional<std::string> handicap = handicapRefusal(record)) return handicap;
  // The reader's own limit: more moves than any game holds.
  if (const size_t moves = record.moveCount(); moves > sgf::kMaxMoves)
    return std::to_string(moves) + std::string(messages::kMovesOf.current()) + std::to_string(sgf::kMaxMoves);
  return std::nullopt;
}

ReviewPosition startPosition(const sgf::GameRecord& record) {
  ReviewPosition p;
  applySetupAfter(record, 0, p.board);
  return p;
}

bool applySetupAfter(const sgf::GameRecord& record, size_t k, wire::ClientBoard& board) {
  size_t moves = 0;
  bool applied = false;
  // With k = 1 and the steps setup, move, setup, move, the first setup is skipped (0 moves so
  // far), the second is applied, and the second move ends the walk.
  for (const sgf::Step& step : record.steps) {
    if (std::holds_alternative<sgf::Move>(step)) {
      if (moves++ == k) break;
      continue;
    }
    if (moves != k) continue;
    const sgf::Setup& s = std::get<sgf::Setup>(step);
    // The order matters for a point listed twice in a step: white overrides black, and empty
    // overrides both.
    for (const sgf::Point& p : s.black) wire::cellAt(board, p.x, p.y) = kBlackCell;
    for (const sgf::Point& p : s.white) wire::cellAt(board, p.x, p.y) = kWhiteCell;
    for (const sgf::Point& p : s.empty) wire::cellAt(board, p.x, p.y) = kEmptyCell;
    applied = true;
  }
  return applied;
}

bool setsUpDuringPlay(const sgf::GameRecord& record) {
  // Setup steps before the first move do not count, however many there are.
  bool played = false;
  for (const sgf::Step& step : record.steps) {
    if (std::holds_alternative<sgf::Move>(step))
      played = true;
    else if (played)
      return true;
  }
  return false;
}

const sgf::Move& moveAt(const sgf::GameRecord& record, size_t k) {
  // k goes down only on moves, because the test for a move comes first; setup steps are passed
  // over. A k past the last move gives the empty kNone, which is static so that the reference
  // stays valid.
  for (const sgf::Step& step : record.steps)
    if (const sgf::Move* m = std::get_if<sgf::Move>(&step); m && k-- == 0) return *m;
  static const sgf::Move kNone;
  return kNone;
}

wire::MoveFields moveFieldsOf(const sgf::Move& move) {
  wire::MoveFields f;
  f.player = go::codeOf(move.colour);
  f.kind = move.point ? kStoneMove : kPassMove;
  // A pass carries (1, 1), the same point a cleared BoardState has.
  f.x = move.point ? move.point->x : 1;
  f.y = move.point ? move.point->y : 1;
  return f;
}

ReviewPosition positionAfter(const ReviewPosition& before, const wire::JudgedMove& judged,
                             const wire::MoveFields& move) {
  // The copy brings the prisoners so far, to which countCaptures() adds this move's. Setup steps
  // that follow the move are not applied here; that is left to applySetupAfter().
  ReviewPosition after = before;
  after.move = move;
  after.board = judged.board;
  countCaptures(after, judged, move);
  return after;
}

void fillReviewHistory(const std::vector<ReviewPosition>& positions, GameHistory& history) {
  history.reset();
  if (positions.empty()) return;
  // Both sentinels show the starting board too, so stepping back past the first record does not
  // meet an empty one.
  for (size_t i = 0; i < GameHistory::kEmptySize - 1; ++i) history[i].board = positions[0].board;
  for (size_t k = 0; k < positions.size(); ++k) {
    BoardState r = recordOf(positions[k]);
    r.moveNumber = static_cast<int32_t>(k);
    if (k > 0) {
      r.moveX = positions[k].move.x;
      r.moveY = positions[k].move.y;
      r.moveKind = positions[k].move.kind;
      r.movePlayer = positions[k].move.player;
    }
    // After reset() the live record sits at index 2, so position 0 fills it and the rest are
    // appended: three positions make five records.
    if (k == 0)
      history.live() = r;
    else
      history.append(r);
  }
}

void fillPlayHistory(const std::vector<ReviewPosition>& positions, size_t k, GameHistory& history) {
  history.reset();
  if (positions.empty()) return;
  // A k past the end means the last position.
  k = std::min(k, positions.size() - 1);
  for (size_t i = 0; i < GameHistory::kEmptySize - 1; ++i) history[i].board = positions[0].board;
  const int size = wire::kMaxBoardSize;
  // The record of move j: the board after it, the prisoners from before its
  // captures were taken off, and its move.
  for (size_t j = 1; j <= k; ++j) {
    BoardState r = recordOf(positions[j]);
    // If move 5 takes two stones, record 5 still has the old count and the record after it has the
    // two added.
    r.whiteCaptured = positions[j - 1].whiteCaptured;
    r.blackCaptured = positions[j - 1].blackCaptured;
    r.animationBoard = animationOf(positions[j - 1], positions[j], size);
    r.moveX = positions[j].move.x;
    r.moveY = positions[j].move.y;
    r.moveKind = positions[j].move.kind;
    r.movePlayer = positions[j].move.player;
    r.moveNumber = static_cast<int32_t>(j);
    if (j == 1)
      history.live() = r;
    else
      history.append(r);
  }
  // The live record has the prisoners with move k's captures included and no move of its own. For
  // k = 2 the moves sit at indices 2 and 3, and this one at index 4 with move number 3.
  BoardState live = recordOf(positions[k]);
  live.animationBoard = positions[k].board;
  live.moveNumber = static_cast<int32_t>(k + 1);
  if (k == 0)
    history.live() = live;
  else
    history.append(live);
}

const sgf::Property* valuedProperty(const std::vector<sgf::Property>& properties, std::string_view id) {
  // A property with the right id but no values is passed over and the search goes on. The pointer
  // leads into the caller's vector and lasts only as long as that is unchanged.
  for (const sgf::Property& p : properties)
    if (p.id == id && !p.rawValues.empty()) return &p;
  return nullptr;
}

std::string commentOf(const std::vector<sgf::Property>& properties) {
  const sgf::Property* c = valuedProperty(properties, "C");
  return c ? sgf::decodeText(c->rawValues.front(), false) : std::string();
}

std::vector<wire::MoveFields> playsUpTo(const GameReview& review, size_t k, int boardSize) {
  const std::vector<ReviewPosition>& positions = review.positions;
  std::vector<wire::MoveFields> plays;
  // One setup step after the first move, even one later than k, makes this list the stones on the
  // board instead of the moves.
  const bool wholeBoard = setsUpDuringPlay(review.record);
  // k must be an index into positions, which cannot be empty; neither is checked here.
  const wire::ClientBoard& start = positions[wholeBoard ? k : 0].board;
  for (const int colour : {kBlack, kWhite}) {
    const uint8_t cell = colour == kBlack ? kBlackCell : kWhiteCell;
    for (int y = 1; y <= boardSize; ++y)
      for (int x = 1; x <= boardSize; ++x)
        if (wire::cellAt(start, x, y) == cell) plays.push_back({x, y, kStoneMove, playerNumber(colour)});
  }
  // Two setup stones and k = 3 give five plays, passes among the moves included.
  for (size_t j = 1; j <= k && !wholeBoard; ++j) plays.push_back(positions[j].move);
  return plays;
}

std::vector<go::Colour> moversOf(const GameReview& review) {
  std::vector<go::Colour> movers;
  // Bounded by the positions, not the record, so moves from a refused one onwards are left out.
  for (size_t k = 1; k < review.positions.size(); ++k) movers.push_back(moveAt(review.record, k - 1).colour);
  return movers;
}

int colourToMove(const GameReview& review, size_t k) {
  return review.record.colourAfter(k) == sgf::Colour::White ? kWhite : kBlack;
}

OpenedGame openGameFile(const std::string& path) {
  OpenedGame opened;
  // Without a slash find_last_of() gives npos, and npos + 1 wraps to 0, so the whole path is the
  // name.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  const bool english = language() == Language::English;
  const sgf::FileResult file = sgf::readFile(path);
  if (!file.ok) {
    opened.refusal = std::string(messages::kCannotRead.current()) + name + " (" +
                     (english ? file.reason : file.portugueseReason) + ")";
    return opened;
  }
  const sgf::ReadResult read = sgf::readGame(file.text);
  if (!read.ok()) {
    opened.refusal = name + std::string(messages::kNotAGame.current()) +
                     (english ? read.error.message() : read.error.portugueseMessage()) + ")";
    return opened;
  }
  if (const std::optional<std::string> refusal = reviewRefusal(*read.record)) {
    opened.refusal = name + ": " + *refusal;
    return opened;
  }
  // A warning does not stop the game from opening; the record is returned beside it.
  if (read.warning)
    opened.warning = name + ": " + (english ? read.warning->message() : read.warning->portugueseMessage());
  opened.record = std::move(read.record);
  return opened;
}

std::string moveName(const sgf::Move& move, int size) {
  std::string name = move.colour == go::Colour::Black ? "B " : "W ";
  if (!move.point) return name + "pass";
  // Checked before the conversion, as a point off the board has no vertex name.
  if (!go::onBoard(*move.point, size)) return name + "?";
  return name + gtp::formatVertex(gtp::vertexAt(*move.point, size));
}

std::string refusedMoveLine(const sgf::GameRecord& record, size_t k) {
  // k = 3 reads as move 4. The bracket opened here is closed by the last message.
  return std::string(messages::kReviewMove.current()) + std::to_string(k + 1) + " (" +
         moveName(moveAt(record, k), record.size) + std::string(messages::kReviewRefused.current());
}

}  // namespace korvo::app
