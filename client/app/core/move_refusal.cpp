#include "client/app/core/move_refusal.h"

#include <algorithm>

namespace korvo::app {

namespace {

// The server's answer to a move its rules refuse.
constexpr std::string_view kJudgedIllegal = "servidor_jogada_valida_erro";

}  // namespace

MoveRefusal refusalOf(std::string_view received, go::Point at, std::optional<go::Point> ko) {
  if (received.substr(0, kJudgedIllegal.size()) != kJudgedIllegal) return MoveRefusal::Refused;
  // On an empty point in the board the rules refuse a ko retake or a suicide.
  return ko && *ko == at ? MoveRefusal::Ko : MoveRefusal::Suicide;
}

const Text* refusalLine(MoveRefusal refusal) {
  switch (refusal) {
    case MoveRefusal::Occupied: return &labels::kPointOccupied;
    case MoveRefusal::Suicide: return &labels::kSuicide;
    case MoveRefusal::Ko: return &labels::kKoRetake;
    case MoveRefusal::Refused: return &labels::kMoveRefused;
    case MoveRefusal::None: break;
  }
  return nullptr;
}

void RefusedMoves::refuse(go::Point at) {
  if (!refusedAt(at)) m_points.push_back(at);
}

bool RefusedMoves::refusedAt(go::Point at) const {
  return std::find(m_points.begin(), m_points.end(), at) != m_points.end();
}

bool previewShows(const wire::ClientBoard& board, go::Point at, std::optional<go::Point> ko,
                  const RefusedMoves& refused) {
  return wire::cellAt(board, at.x, at.y) == wire::kEmptyCell && !(ko && *ko == at) && !refused.refusedAt(at);
}

}  // namespace korvo::app
