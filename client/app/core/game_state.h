#pragma once
// The client's game state: the records of GameHistory and the window
// thread's game variables (ClientState) with their values at program start.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "client/app/core/clock_fields.h"
#include "client/app/core/game_file_list.h"
#include "client/app/core/game_phase.h"
#include "client/app/core/komi_entry.h"
#include "client/app/core/move_refusal.h"
#include "client/app/core/opponent.h"
#include "client/app/core/scenes.h"
#include "client/app/core/time_choice.h"
#include "go/colour.h"
#include "go/komi.h"
#include "go/move.h"
#include "wire/board_text.h"
#include "wire/client_protocol.h"

namespace korvo::app {

// Colour index inside the client (go::indexOf); on the wire a player is its
// colour's code.
enum Colour : int {
  kBlack = static_cast<int>(go::indexOf(go::Colour::Black)),
  kWhite = static_cast<int>(go::indexOf(go::Colour::White)),
};

constexpr int otherColour(int colour) { return 1 - colour; }
constexpr int playerNumber(int colour) { return go::codeOf(go::colourAtIndex(static_cast<size_t>(colour))); }
constexpr int colourOfPlayer(int player) { return player == go::kWhiteCode ? kWhite : kBlack; }

using enum wire::CellCode;
using enum go::MoveKind;

// The client's own cell codes for its animations, beside the server's: a
// falling stone is its colour's code plus kFallingOffset; a captured stone
// fades under kFadingWhite or kFadingBlack.
constexpr uint8_t kFallingOffset = 10;
constexpr uint8_t kFallingWhite = kWhiteCell + kFallingOffset;
constexpr uint8_t kFallingBlack = kBlackCell + kFallingOffset;
constexpr uint8_t kFadingWhite = 21;
constexpr uint8_t kFadingBlack = 22;

// The board as a judged move's animation starts: the server's board with
// the mover's stone falling and the captured stones fading; a pass shows
// the board as it is.
wire::ClientBoard boardAfterJudgedMove(const wire::JudgedMove& judged, const wire::MoveFields& move, int n);
// The board with its animations over: stones landed, captures gone.
wire::ClientBoard settledBoard(const wire::ClientBoard& board);
// A judged stone move's captures added to the prisoners of a record with
// whiteCaptured and blackCaptured (black takes white stones, white black
// ones), as soon as the move is judged.
template <typename Record>
void countCaptures(Record& record, const wire::JudgedMove& judged, const wire::MoveFields& move) {
  if (move.kind != kStoneMove) return;
  const auto taken = static_cast<int32_t>(judged.captures.size());
  (move.player == playerNumber(kWhite) ? record.blackCaptured : record.whiteCaptured) += taken;
}

// Game modes by who plays black and white (ClientState::gameMode; 0 before
// the first game).
enum GameMode : int {
  kNoMode = 0,
  kComputerHumanMode = 1,
  kHumanComputerMode = 2,
  kHumansMode = 3,
  kComputersMode = 4,
};

// Menu screens (ClientState::menuScreen), and the in-game items shown in
// place of the main menu while a game runs.
constexpr int kInGameScreen = 0;
constexpr int kMainScreen = 1;
constexpr int kBlackLevelScreen = 2;
constexpr int kWhiteLevelScreen = 3;
constexpr int kBothLevelsScreen = 5;
constexpr int kOptionsScreen = 6;
constexpr int kOpenScreen = 7;
// The game screen after Options: board, handicap, komi (and the clock).
constexpr int kGameScreen = 8;

// One record of GameHistory. A cleared record has empty boards, no
// captures, a stone move at (1, 1) by black, and move number 0.
struct BoardState {
  wire::ClientBoard board{};
  // The board as it was shown while this record's move was animated.
  wire::ClientBoard animationBoard{};
  int32_t moveX = 1;
  int32_t moveY = 1;
  int32_t moveKind = kStoneMove;
  int32_t movePlayer = 2;
  int32_t whiteCaptured = 0;  // white stones removed so far: black's prisoners
  int32_t blackCaptured = 0;  // black stones removed so far: white's prisoners
  int32_t moveNumber = 0;
};

// The ordered records of one game: two cleared sentinels, the applied
// moves in order, and last the live record that is drawn and changed.
class GameHistory {
 public:
  static constexpr size_t kFirstMove = 2;  // index of the first move's record
  static constexpr size_t kEmptySize = 3;  // sentinels and the live record

  // Three records, reset.
  GameHistory();

  // Keeps three records, clears them, and gives the live one move number 1.
  void reset();

  size_t size() const { return m_records.size(); }
  BoardState& operator[](size_t i) { return m_records[i]; }
  const BoardState& operator[](size_t i) const { return m_records[i]; }
  BoardState& live() { return m_records.back(); }
  const BoardState& live() const { return m_records.back(); }
  void append(const BoardState& record) { m_records.push_back(record); }
  // Drops `count` records from the end; at least the sentinels remain.
  void dropLast(size_t count);

 private:
  std::vector<BoardState> m_records;
};

// The window thread's game variables.
// A file the client could not write, said on screen for a while, once per
// run and kind (standard error names the folder and why).
enum class FileNotice : uint8_t { None, GameNotKept, SettingsNotKept };

struct ClientState {
  int boardSize = 19;
  // While a game opened from a file shows its own board size: the size the
  // player chose, which the settings keep (0 when boardSize is that size).
  int keptBoardSize = 0;
  int computerLevel[2] = {3, 6};  // by Colour
  int gameMode = kNoMode;
  bool isHuman[2] = {false, false};
  int currentColour = kWhite;  // the first turn switch makes it black
  // Where the game stands and what it waits for; only the game flow
  // changes it.
  GamePhase phase;
  // The menu shows: the title menu, or the menu opened over a game, which
  // pauses it.
  bool menuShown = true;
  int menuScreen = kMainScreen;
  int replayIndex = static_cast<int>(GameHistory::kFirstMove);
  int timeLimit = 600;  // seconds, 30..3600 in steps of 5
  TimeEntry timeEntry;  // a time per move being typed on the options screen
  // The clock of the next game (its limit per move is timeLimit), and the
  // colour that lost the game on time (-1 when none did).
  ClockChoice clock;
  ClockEditing clockEditing;  // the game screen's clock number being chosen
  int timeLoser = -1;
  int scene = kTempleScene;
  // The next game's handicap stones (0: an even game) and komi, chosen on
  // the game screen; a komi being typed there, and whether the last one
  // typed was refused.
  int handicap = 0;
  int komiHalfPoints = go::kKomiHalfPoints;
  KomiEntry komiEntry;
  bool komiRefused = false;
  wire::MoveFields move;
  // The left button is held on a board point (input sets it; a pass or a
  // new game clears it).
  bool pressingPoint = false;
  // The computer player: kKorvoOpponent or an engine of the flow's list.
  // The menu shows its row label and offers its levels (none for 0).
  int opponent = kKorvoOpponent;
  const Label* opponentRow = &opponentRowLabel(kKorvoName);
  int opponentLevels = kKorvoLevels;
  int engineLevel[2] = {kDefaultEngineLevel, kDefaultEngineLevel};  // by Colour
  // The advisor row of the game screen (none before the engines are known).
  const Label* advisorRow = nullptr;
  // While a game opened from a file is shown, the GameHistory index of the
  // position on the board.
  int reviewIndex = static_cast<int>(GameHistory::kFirstMove);
  // The notice shown until noticeUntil (wall-clock seconds).
  FileNotice notice = FileNotice::None;
  int64_t noticeUntil = 0;
  // The game menu offers the analysis of the game (set as the menu opens).
  bool analysisOffered = false;
  // The coordinates along the board's edges show (a key hides them).
  bool coordinatesShown = true;
  // The human's last stone that was not played, and where none may go.
  RefusedMoves refused;
  // The files the Open screen offers.
  FileChoice files;
};

}  // namespace korvo::app
