/*
 * Works out how a game moves from phase to phase, as a pure function of the present phase and an
 * event, and answers questions about a phase. Nothing is stored here, so the caller must keep the
 * returned value. A human's move in play goes round Human, Queued, Server and Stones, while an
 * engine's goes from Engine straight to Server. Opened games branch off at Starting into
 * ReviewLoading and Review.
 */
#include "client/app/core/game_phase.h"

namespace korvo::app {

GamePhase afterEvent(GamePhase now, PhaseEvent event) {
  using enum Phase;
  using enum Waiting;
  const Phase p = now.phase;
  const Waiting w = now.waiting;
  // A case whose condition fails breaks out to the final return, so a late or repeated event
  // changes nothing.
  switch (event) {
    // This event and GameLeft apply in every phase, so a game can be replaced or left at any
    // moment.
    case PhaseEvent::GameChosen: return {Starting, Link};
    case PhaseEvent::GameLeft: return {Title, Nothing};
    case PhaseEvent::InitSent:
      if (p == Starting && w == Link) return {Starting, Server};
      break;
    case PhaseEvent::GameStarted:
      if (p == Starting && w == Server) return {Playing, Stones};  // the first turn switch makes black move
      break;
    case PhaseEvent::ReviewStarted:
      if (p == Starting && w == Server) return {ReviewLoading, Server};
      break;
    case PhaseEvent::ReviewLoaded:
      if (p == ReviewLoading) return {Review, Nothing};
      break;
    // The three turn events ignore what was awaited: after a refused move, {Playing, Server} goes
    // back to {Playing, Human}.
    case PhaseEvent::HumanToMove:
      if (p == Playing) return {Playing, Human};
      break;
    case PhaseEvent::ServerToMove:
      if (p == Playing) return {Playing, Server};
      break;
    case PhaseEvent::EngineToMove:
      if (p == Playing) return {Playing, Engine};
      break;
    case PhaseEvent::MoveQueued:
      if (p == Playing && w == Human) return {Playing, Queued};
      break;
    case PhaseEvent::MoveSent:
      if (p == Playing && (w == Queued || w == Engine)) return {Playing, Server};
      break;
    case PhaseEvent::MoveApplied:
      if (p == Playing && w == Server) return {Playing, Stones};
      break;
    case PhaseEvent::PlayEnded:
      if (p == Playing && w == Server) return {Marking, Human};
      break;
    case PhaseEvent::MarkAsked:
      if (p == Marking && w == Human) return {Marking, Server};
      break;
    case PhaseEvent::MarkShown:
      if (p == Marking && w == Server) return {Marking, Human};
      break;
    case PhaseEvent::ScoreShown:
      if (p == Marking && w == Server) return {Counted, Nothing};
      break;
    // Time counts only while a move is still being chosen; one already queued or at the server is
    // judged first. The result skips Marking.
    case PhaseEvent::TimeRanOut:
      if (p == Playing && (w == Human || w == Engine)) return {Counted, Nothing};
      break;
    // Refused while a mark or score reply is due, since the wait is then Server.
    case PhaseEvent::PlayResumed:
      if (p == Marking && w == Human) return {Playing, Human};  // the turn is given next
      break;
    case PhaseEvent::ReplayStarted:
      if (p == Counted) return {Replay, Nothing};
      break;
    case PhaseEvent::ReplayEnded:
      if (p == Replay) return {Counted, Nothing};
      break;
  }
  return now;
}

// ReviewLoading is left out: an opened game shows only once its moves are judged.
bool showsGame(GamePhase p) { return p.phase == Phase::Playing || playEnded(p) || p.phase == Phase::Review; }

bool awaitsHumanMove(GamePhase p) { return p.phase == Phase::Playing && p.waiting == Waiting::Human; }

bool playEnded(GamePhase p) {
  return p.phase == Phase::Marking || p.phase == Phase::Counted || p.phase == Phase::Replay;
}

// Replay counts too, as it can be entered only from Counted.
bool scoreCame(GamePhase p) { return p.phase == Phase::Counted || p.phase == Phase::Replay; }

bool awaitsMark(GamePhase p) { return p.phase == Phase::Marking && p.waiting == Waiting::Human; }

bool settingUp(GamePhase p) { return p.phase == Phase::Starting || p.phase == Phase::ReviewLoading; }

bool reviewing(GamePhase p) { return p.phase == Phase::ReviewLoading || p.phase == Phase::Review; }

}  // namespace korvo::app
