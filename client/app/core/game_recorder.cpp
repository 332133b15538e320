/*
 * Keeps one game's record in memory and writes it out whole after each change. start() fills the
 * root facts and picks the file, addMove() and takeBack() change the move list, and resign(),
 * loseOnTime() or count() sets the result and ends the recording. Between games those later calls
 * do nothing. An empty m_path means the game has no file: save() returns at once and the record
 * still grows in memory.
 */
#include "client/app/core/game_recorder.h"

#include <utility>

#include "client/app/core/clock_record.h"
#include "client/app/core/game_state.h"
#include "client/app/core/messages.h"
#include "client/app/core/platform_files.h"
#include "client/engine/error_line.h"
#include "go/komi.h"
#include "sgf/file_io.h"
#include "sgf/values.h"
#include "sgf/writer.h"

#ifndef KORVO_VERSION
#define KORVO_VERSION "0"
#endif

namespace korvo::app {

namespace {

constexpr const char* kRules = "Japanese";  // territory and captures
constexpr int kMaxNameSuffix = 1000;

}  // namespace

const char* const kRecordApplication = "Korvo:" KORVO_VERSION;

std::string levelledName(std::string_view name, int level) {
  static constexpr Message kLevel{" nível ", " level "};
  return std::string(name) + std::string(kLevel.current()) + std::to_string(level);
}

std::string playerName(bool human, int level) {
  static constexpr Message kHuman{"Humano", "Human"};
  return human ? std::string(kHuman.current()) : levelledName("Korvo", level);
}

GameRecorder::GameRecorder(std::string folder) : m_folder(std::move(folder)) {}

void GameRecorder::start(sgf::GameRecord game, int64_t startTime, const TimeControl& clock) {
  m_record = std::move(game);
  m_clock = clock;
  putClock(clock, m_record.rootExtra);
  m_record.application = kRecordApplication;
  m_record.date = localTime(startTime, "%Y-%m-%d");
  if (!m_record.komi) m_record.komi = go::kKomi;
  m_record.rules = kRules;
  // The game handed in may already hold moves, and with them an old result and territory; this one
  // has not ended yet.
  m_record.result.clear();
  m_record.blackTerritory.clear();
  m_record.whiteTerritory.clear();
  m_active = true;
  // Cleared before the early returns below, so that a failed start cannot leave save() writing
  // over the previous game's file.
  m_path.clear();
  std::string reason;
  if (!makeFolders(m_folder, reason)) {
    reportOnce(reason);
    return;
  }
  const std::string stem = m_folder + "/" + localTime(startTime, "%Y-%m-%d_%H-%M-%S");
  std::string path = stem + ".sgf";
  // Two games started in the same second get a suffix.
  for (int n = 2; pathExists(path) && n <= kMaxNameSuffix; ++n)
    path = stem + "-" + std::to_string(n) + ".sgf";
  // Still taken after the suffixes -2 to -1000: the game goes without a file rather than overwrite
  // another.
  if (pathExists(path)) {
    reportOnce("no free file name for " + stem + ".sgf");
    return;
  }
  m_path = path;
  save();
}

void GameRecorder::addMove(int player, int x, int y, int kind, const std::optional<ClockReading>& left) {
  if (!m_active) return;
  sgf::Move move{player == go::kBlackCode ? go::Colour::Black : go::Colour::White, std::nullopt, {}};
  // A pass keeps the empty point.
  if (kind == kStoneMove) move.point = recordPoint(x, y);
  if (left) putTimeLeft(m_clock, move.colour, *left, move.extra);
  m_record.addMove(std::move(move));
  save();
}

void GameRecorder::takeBack() {
  if (!m_active || m_record.moveCount() == 0) return;
  m_record.keepMoves(m_record.moveCount() - 1);
  save();
}

void GameRecorder::resign(int colour) { finish(colour, "R"); }

void GameRecorder::loseOnTime(int colour) { finish(colour, "T"); }

void GameRecorder::finish(int loser, const char* how) {
  if (!m_active) return;
  // The result names the winner, so resign(kBlack) gives "W+R".
  m_record.result = std::string(loser == kBlack ? "W+" : "B+") + how;
  save();
  m_active = false;
}

void GameRecorder::count(const wire::ScoreReport& score, const wire::ClientBoard& finalBoard) {
  if (!m_active) return;
  // A lead of 13 half points gives a margin of 6.5. The sign picks the winner, and the text
  // carries the margin without it.
  const double margin = wire::blackLeadInHalfPoints(score) / 2.0;
  if (margin > 0)
    m_record.result = "B+" + sgf::encodeReal(margin);
  else if (margin < 0)
    m_record.result = "W+" + sgf::encodeReal(-margin);
  else
    m_record.result = "0";
  const int n = m_record.size;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const uint8_t cell = wire::cellAt(finalBoard, x, y);
      if (cell == kDeadBlackCell) m_record.blackTerritory.push_back(recordPoint(x, y));
      if (cell == kDeadWhiteCell) m_record.whiteTerritory.push_back(recordPoint(x, y));
    }
  }
  save();
  m_active = false;
}

void GameRecorder::save() {
  if (m_path.empty()) return;
  std::string reason;
  // A failed write leaves m_path set, so the next change tries again with the whole record.
  if (!sgf::writeFileAtomically(m_path, sgf::writeGame(m_record), reason)) reportOnce(reason);
}

void GameRecorder::reportOnce(const std::string& reason) {
  // m_reported is never set back, so a recorder reports one problem however many games fail;
  // takeNewProblem() clears only m_problemUnseen.
  if (m_reported) return;
  m_reported = true;
  m_problemUnseen = true;
  engine::writeErrorLine("Korvo: não foi possível guardar a partida: " + reason);
}

}  // namespace korvo::app
