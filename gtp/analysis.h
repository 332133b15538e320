#pragma once
// The lines an analysing engine writes while it searches, after
// kata-analyze or lz-analyze: "info" groups of key-value pairs, one per
// candidate move, then, when asked, "ownership" and one value per point.
// Both forms read into one value: rates from 0 to 1 and points for the
// side to move, whatever the engine's scale.

#include <optional>
#include <string_view>
#include <vector>

#include "go/colour.h"
#include "gtp/vertex.h"

namespace korvo::gtp {

// Which command the lines answer: kata-analyze writes rates from 0 to 1
// and the lead in points; lz-analyze writes rates as integers 0 to 10000
// and no lead.
enum class AnalysisFormat { Kata, Lz };

struct AnalysisMove {
  Vertex move;
  int visits = 0;
  double winrate = 0;          // 0 .. 1, for the side to move
  std::optional<double> lead;  // points the side to move leads by
  double prior = 0;            // 0 .. 1
  int order = 0;               // 0 for the engine's best
  std::vector<Vertex> pv;      // starts with the move itself
};

struct Analysis {
  // Best first (by the engine's order).
  std::vector<AnalysisMove> moves;
  // One value per point, row by row from the top-left point, from -1 to
  // +1 (+1: the side to move will own it); empty when the line had none
  // or it was cut short.
  std::vector<float> ownership;
  // Set by whoever asked: the side the figures are for.
  go::Colour toMove = go::Colour::Black;

  // The best move's win rate and lead for Black; no result without moves
  // (the lead also without a lead on the line).
  std::optional<double> blackWinrate() const;
  std::optional<double> blackLead() const;
  // Point (x, y) from the top-left, counted from 1, owned by Black from -1
  // to +1; 0 without ownership.
  float blackOwnership(int x, int y, int boardSize) const;
};

// Reads one line, without its LF, for a board of side boardSize. Keys come
// in any order and unknown ones are skipped with their values; a group
// that lacks its move, visits or winrate, or holds an unreadable value, is
// left out, so a line cut short keeps the groups before the cut. No result
// for a line that holds neither a move nor the ownership.
std::optional<Analysis> parseAnalysisLine(std::string_view line, int boardSize, AnalysisFormat format);

}  // namespace korvo::gtp
