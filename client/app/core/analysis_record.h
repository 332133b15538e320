#pragma once
// An analysis kept in the game's record, so that a file analysed once
// shows its graph when opened again. Each position's node (the root for
// the start, else the node of the move that led to it) gets one comment
// line, in either language's words:
//   Korvo: B 62.4% W+3.5 · melhor D4 E5 C3
// Black's win rate, the lead (B+ or W+ and its points), then the
// advisor's move for the side to move and the line after it. A move that
// turned the game is marked bad (BM[1]) and its comment says what it cost;
// the record also gets the better move and its line as a variation beside
// it. Lines of an earlier analysis are replaced, the rest of the comment
// kept. GL-free.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "client/app/core/game_analysis.h"
#include "client/app/core/game_review.h"
#include "sgf/game_record.h"

namespace korvo::app {

// The comment line of one position.
std::string analysisLine(const PositionAnalysis& position, int boardSize);
// The analysis a comment line holds; none when `line` is not one.
std::optional<PositionAnalysis> readAnalysisLine(std::string_view line, int boardSize);

// Writes `analysis` into `record` (positions[k] into the node of position
// k), marks the moves of `turning` and gives each its variation.
void writeAnalysis(const GameAnalysis& analysis, const std::vector<size_t>& turning, sgf::GameRecord& record);
// The analysis the record's comments hold for positions 0 to `positions`
// - 1; empty() when they hold none.
GameAnalysis readAnalysis(const sgf::GameRecord& record, size_t positions);
// The analysis the opened game's record holds, and its turning moves.
void readReviewAnalysis(GameReview& review);

// Where the analysed game of the file at `path` (whose text is `text`) is
// kept: in the file itself when Korvo wrote it or it holds one main line
// alone; else beside it, as NAME.analysed.sgf, so that another program's
// variations and further games are not lost.
std::string analysisPath(const std::string& path, std::string_view text, const sgf::GameRecord& record);

}  // namespace korvo::app
