#pragma once
// Keeps every game as a file in the games folder: the record of the game
// so far, rewritten whole (atomically) after each move, pass, take-back,
// resignation and count. A folder that cannot be written is reported once
// on standard error (and once to the caller, for the screen); the game goes
// on without its file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "client/app/core/game_clock.h"
#include "sgf/game_record.h"
#include "wire/board_text.h"
#include "wire/client_protocol.h"

namespace korvo::app {

// The application and version written into every record.
extern const char* const kRecordApplication;

// A board point as a record names it: the same column and row.
constexpr sgf::Point recordPoint(int x, int y) { return {x, y}; }

// "NAME nível N" ("NAME level N" in English): a computer player at a level.
std::string levelledName(std::string_view name, int level);
// "Humano", or "Korvo nível N" for the computer at level N; "Human" and
// "Korvo level N" in English.
std::string playerName(bool human, int level);

class GameRecorder {
 public:
  // Games go into `folder`, made when the first game starts.
  explicit GameRecorder(std::string folder);

  // A new file for the game that started at `startTime` (seconds since the
  // epoch), named by that time; `game` holds the root facts, the setup
  // stones and any moves played before. Date and application are filled,
  // and a clock that loses on time gives TM and OT.
  void start(sgf::GameRecord game, int64_t startTime, const TimeControl& clock = {});
  // No game is being kept (before the first, after its end).
  bool active() const { return m_active; }

  // player: 1 white, 2 black; kind: a stone at (x, y), or a pass; with
  // the time the mover has left, under a clock that loses on time.
  void addMove(int player, int x, int y, int kind, const std::optional<ClockReading>& left = std::nullopt);
  // The last move is taken back.
  void takeBack();
  // The colour index `colour` resigns, or loses on time; the game's file
  // is complete.
  void resign(int colour);
  void loseOnTime(int colour);
  // The count: the result, and each side's territory from the final board
  // (codes 4 and 3, the points of dead stones included); the file is
  // complete.
  void count(const wire::ScoreReport& score, const wire::ClientBoard& finalBoard);

  const sgf::GameRecord& record() const { return m_record; }
  // True once, after the first time a game could not be kept.
  bool takeNewProblem() { return std::exchange(m_problemUnseen, false); }
  // The file of the game being kept or last kept; empty when none could be.
  const std::string& path() const { return m_path; }

 private:
  void save();
  void reportOnce(const std::string& reason);

  void finish(int loser, const char* how);

  std::string m_folder;
  TimeControl m_clock;
  std::string m_path;
  sgf::GameRecord m_record;
  bool m_active = false;
  bool m_reported = false;
  bool m_problemUnseen = false;
};

}  // namespace korvo::app
