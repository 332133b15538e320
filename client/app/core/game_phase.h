#pragma once
// The game's phase: where a game stands from the title menu to the replay of
// a finished game, and what it waits for. Only the game flow changes it,
// through the named events below; input, drawing and picking read it. The
// menu opened over a game (ClientState::menuShown) pauses it beside the
// phase. GL-free.

#include <cstdint>

namespace korvo::app {

enum class Phase : uint8_t {
  Title,          // no game: the title menu
  Starting,       // a game was chosen; it starts once the link is idle
  Playing,        // moves are made
  Marking,        // two passes in a row ended the play: dead groups are marked
  Counted,        // the score table shows
  Replay,         // the finished game plays again
  ReviewLoading,  // the moves of an opened game are judged one by one
  Review,         // an opened game is shown
};

// What the phase waits for.
enum class Waiting : uint8_t {
  Nothing,  // nobody has to act
  Link,     // the link to be idle: a reply of the game before is dropped
  Human,    // the human to move, or a click on a group or the count button
  Queued,   // a human's move, sent with the next frame
  Server,   // the server's reply
  Engine,   // the engine of the colour to move
  Stones,   // the stones of the move just applied, to settle
};

struct GamePhase {
  Phase phase = Phase::Title;
  Waiting waiting = Waiting::Nothing;
  friend bool operator==(const GamePhase&, const GamePhase&) = default;
};

enum class PhaseEvent : uint8_t {
  GameChosen,     // a game from the menu or a file: it waits for the link
  InitSent,       // the link is idle and the new game is asked for
  GameStarted,    // the server accepted the new game: the first turn comes
  ReviewStarted,  // ... and the opened game's moves go to be judged
  ReviewLoaded,   // every move of the opened game was judged
  HumanToMove,    // the turn is a human's (also after a refused move, an undo)
  ServerToMove,   // Korvo's level is asked for the move
  EngineToMove,   // the engine of the colour to move is asked
  MoveQueued,     // the human chose a stone or a pass
  MoveSent,       // the queued or the engine's move goes to be judged
  MoveApplied,    // the judged move is on the board: its stones settle
  PlayEnded,      // a second pass in a row: marking begins
  MarkAsked,      // a group's marks or the score are asked for
  MarkShown,      // the marks came: the next click may follow
  ScoreShown,     // the score came
  TimeRanOut,     // a human's or an engine's time ran out: the result shows
  PlayResumed,    // an undo while marking: play goes on, the marks dropped
  ReplayStarted,  // the replay button
  ReplayEnded,    // the replay showed the last move
  GameLeft,       // resignation, a failed engine, the opened game left
};

// The phase after `event`; an event that does not apply leaves it as it is.
GamePhase afterEvent(GamePhase now, PhaseEvent event);

// Readings of the phase.
// A game is on the board: from the first turn to the replay, or the opened game.
bool showsGame(GamePhase p);
// A human may place a stone, pass or undo.
bool awaitsHumanMove(GamePhase p);
// The play has ended: marking, the score table or its replay.
bool playEnded(GamePhase p);
// The score table, or the result of a game lost on time, came (it shows
// unless the replay runs).
bool scoreCame(GamePhase p);
// A click on a group toggles its marks, or the count button asks the score.
bool awaitsMark(GamePhase p);
bool reviewing(GamePhase p);
// The client sets a game up with the server: from the choice of a game to
// its first turn, or to the last judged move of an opened game.
bool settingUp(GamePhase p);

}  // namespace korvo::app
