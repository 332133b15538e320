/*
 * Writes an analysis into the comments of a game record and reads it back. Position 0 is the root
 * and position k the node of the k-th move, for writing and reading alike. analysisLine() and
 * readAnalysisLine() must agree on the words and their order, since the text is all that is kept;
 * figures come back rounded to one decimal. At turning moves writeAnalysis() also adds a mark and
 * a variation, which readAnalysis() does not look at: readReviewAnalysis() works the turning moves
 * out again.
 */
#include "client/app/core/analysis_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "client/app/core/messages.h"
#include "sgf/values.h"

namespace korvo::app {

namespace {

// Marks the lines that belong to the analysis. setAnalysisLines() drops whatever starts with it
// and readAnalysisLine() demands it, so after a change lines in existing files would be neither
// replaced nor read.
constexpr std::string_view kPrefix = "Korvo: ";
// The words before the advisor's line, and what a turning move cost.
constexpr Message kBestWord{"melhor", "best"};
constexpr Message kLost{"perdeu ", "lost "};
constexpr Message kAnd{" e ", " and "};
constexpr Message kPoints{" pontos", " points"};
constexpr std::string_view kDot = "\xC2\xB7";  // a middle dot
// A record holds this many moves of the advisor's line at most (a comment
// line stays short enough to read on the HUD).
constexpr size_t kLineMoves = 6;

std::string fixed1(double value) {
  char buffer[32];
  // to_chars writes a point in any locale, which number() relies on; a decimal comma would not
  // read back. A value too long for the buffer becomes "0".
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

std::optional<double> number(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "3.5x" is refused, and so are "inf" and "nan", which
  // from_chars accepts.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::vector<std::string> wordsOf(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The pointer aims into the vector, so it holds only until a property is added.
sgf::Property* findProperty(std::vector<sgf::Property>& properties, std::string_view id) {
  for (sgf::Property& p : properties)
    if (p.id == id) return &p;
  return nullptr;
}

// The comment with the lines of an earlier analysis left out, and `lines`
// after it.
void setAnalysisLines(std::vector<sgf::Property>& properties, const std::vector<std::string>& lines) {
  std::string kept;
  std::istringstream in(commentOf(properties));
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(kPrefix)) continue;
    kept += line + "\n";
  }
  for (const std::string& line : lines) kept += line + "\n";
  if (!kept.empty() && kept.back() == '\n') kept.pop_back();
  sgf::Property* c = findProperty(properties, "C");
  if (c == nullptr) {
    // A node with no comment and nothing to say gets no C property. An existing one is rewritten
    // even when the text is now empty.
    if (kept.empty()) return;
    properties.push_back({"C", {}});
    c = &properties.back();
  }
  c->rawValues = {sgf::encodeText(kept)};
}

// Move k of the record, from 1.
sgf::Move* moveOf(sgf::GameRecord& record, size_t k) {
  // Only moves are counted, other steps are passed over. The walk starts afresh on each call, and
  // k = 0 matches nothing, which is why nodeOf() handles the root itself.
  size_t seen = 0;
  for (sgf::Step& step : record.steps)
    if (auto* move = std::get_if<sgf::Move>(&step); move && ++seen == k) return move;
  return nullptr;
}

// The properties of position k's node: the root's, else its move's.
std::vector<sgf::Property>* nodeOf(sgf::GameRecord& record, size_t k) {
  if (k == 0) return &record.rootExtra;
  sgf::Move* move = moveOf(record, k);
  return move ? &move->extra : nullptr;
}

const std::vector<sgf::Property>* nodeOf(const sgf::GameRecord& record, size_t k) {
  // The cast only shares the lookup: nothing is changed on the way, and the result is const again.
  return nodeOf(const_cast<sgf::GameRecord&>(record), k);
}

// The advisor's move and the line after it.
std::vector<engine::EngineMove> lineOf(const PositionAnalysis& p) {
  if (!p.line.empty()) return p.line;
  if (p.best) return {*p.best};
  return {};
}

sgf::Move recordMove(const engine::EngineMove& m, go::Colour colour) {
  sgf::Move out;
  out.colour = colour;
  // A move that is not a stone leaves the point unset.
  if (m.kind == go::kStoneMove) out.point = sgf::Point{m.x, m.y};
  return out;
}

}  // namespace

std::string analysisLine(const PositionAnalysis& p, int boardSize) {
  std::string line = std::string(kPrefix) + "B " + fixed1(p.blackWinRate * 100) + "% ";
  // The letter carries the sign and the figure is absolute: -3.5 becomes "W+3.5", and an even game
  // "B+0.0".
  line += (p.blackLead >= 0 ? "B+" : "W+") + fixed1(std::fabs(p.blackLead));
  if (p.best) {
    line += " " + std::string(kDot) + " " + std::string(kBestWord.current());
    const std::vector<engine::EngineMove> moves = lineOf(p);
    for (size_t i = 0; i < moves.size() && i < kLineMoves; ++i)
      line += " " + engine::vertexOf(moves[i], boardSize);
  }
  return line;
}

std::optional<PositionAnalysis> readAnalysisLine(std::string_view line, int boardSize) {
  if (!line.starts_with(kPrefix)) return std::nullopt;
  const std::vector<std::string> w = wordsOf(line.substr(kPrefix.size()));
  // The size check comes before w[2][1] is read and leaves room for a digit after the sign. A line
  // telling what a move cost has the same prefix but is refused here, as its first word is not
  // "B".
  if (w.size() < 3 || w[0] != "B" || !w[1].ends_with('%') || w[2].size() < 3 || w[2][1] != '+')
    return std::nullopt;
  const std::optional<double> rate = number(std::string_view(w[1]).substr(0, w[1].size() - 1));
  const std::optional<double> lead = number(std::string_view(w[2]).substr(2));
  if (!rate || !lead || *rate < 0 || *rate > 100 || (w[2][0] != 'B' && w[2][0] != 'W')) return std::nullopt;
  PositionAnalysis p;
  p.blackWinRate = *rate / 100;
  p.blackLead = w[2][0] == 'B' ? *lead : -*lead;
  // The dot and its word, then the line's moves.
  for (size_t i = 5; i < w.size() && w[3] == kDot; ++i) {
    // In "B 62.4% W+3.5 · melhor D4 E5" the words count from 0, so D4 is word 5. Word 4 is not
    // checked, which lets either language's word through. Without the dot at word 3 the figures
    // stand alone and there is no best move.
    engine::EngineMove m;
    // One unreadable move refuses the whole line, figures included.
    if (!engine::readEngineMove(w[i], boardSize, m) || m.kind == go::kResignMove) return std::nullopt;
    p.line.push_back(m);
  }
  if (!p.line.empty()) p.best = p.line.front();
  return p;
}

void writeAnalysis(const GameAnalysis& analysis, const std::vector<size_t>& turning,
                   sgf::GameRecord& record) {
  const std::vector<sgf::Move> moves = record.moves();
  for (size_t k = 0; k < analysis.positions.size(); ++k) {
    std::vector<sgf::Property>* node = nodeOf(record, k);
    // The record has fewer moves than the analysis has positions, so the later ones have no node
    // either.
    if (node == nullptr) break;
    std::vector<std::string> lines;
    if (const std::optional<PositionAnalysis>& p = analysis.positions[k])
      lines.push_back(analysisLine(*p, record.size));
    const bool turned = std::find(turning.begin(), turning.end(), k) != turning.end();
    // Move k led to position k and sits at moves[k - 1]; the loss is reckoned for the colour that
    // played it. The root has no such move.
    const std::optional<MoveLoss> loss = k > 0 ? moveLoss(analysis, k, moves[k - 1].colour) : std::nullopt;
    if (turned && loss) {
      lines.push_back(std::string(kPrefix) + std::string(kLost.current()) + fixed1(loss->winRate * 100) +
                      "%" + std::string(kAnd.current()) + fixed1(loss->points) +
                      std::string(kPoints.current()));
    }
    setAnalysisLines(*node, lines);
    if (k == 0) continue;
    sgf::Move& move = *moveOf(record, k);
    // Cleared at each move reached, turning or not, so that a move that no longer turns the game
    // does not keep an old line.
    move.variation.clear();
    if (!turned) continue;
    // A move already marked bad (BM) or a tesuji (TE) keeps its mark; SGF does not allow both on
    // one move.
    if (valuedProperty(*node, "BM") == nullptr && valuedProperty(*node, "TE") == nullptr)
      node->push_back({"BM", {"1"}});
    // The advisor's move in the position before, and its line.
    const std::optional<PositionAnalysis>& before = analysis.positions[k - 1];
    // The better move was due in the position before, where the player of move k was to move. The
    // variation therefore starts with that colour, and the colours alternate from there.
    if (!before || !before->best) continue;
    go::Colour colour = move.colour;
    const std::vector<engine::EngineMove> line = lineOf(*before);
    for (size_t i = 0; i < line.size() && i < kLineMoves; ++i) {
      move.variation.push_back(recordMove(line[i], colour));
      colour = go::otherColour(colour);
    }
  }
}

GameAnalysis readAnalysis(const sgf::GameRecord& record, size_t positions) {
  GameAnalysis out;
  out.positions.resize(positions);
  for (size_t k = 0; k < positions; ++k) {
    const std::vector<sgf::Property>* node = nodeOf(record, k);
    if (node == nullptr) break;
    std::istringstream in(commentOf(*node));
    for (std::string line; std::getline(in, line);)
      if (std::optional<PositionAnalysis> p = readAnalysisLine(line, record.size)) {
        out.positions[k] = std::move(p);
        break;
      }
  }
  return out;
}

void readReviewAnalysis(GameReview& review) {
  review.analysis = readAnalysis(review.record, review.positions.size());
  // Needs the analysis assigned just above.
  review.turning = turningPoints(review.analysis, moversOf(review));
}

std::string analysisPath(const std::string& path, std::string_view text, const sgf::GameRecord& record) {
  if (record.application.starts_with("Korvo")) return path;
  // Trees outside the values: one is the main line alone.
  int trees = 0;
  bool inValue = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inValue) {
      // Skips the character after a backslash, so an escaped bracket does not end the value. In
      // "(;C[a (b\]];B[aa])" only the first parenthesis counts, giving one tree.
      if (c == '\\')
        ++i;
      else if (c == ']')
        inValue = false;
    } else if (c == '[') {
      inValue = true;
    } else if (c == '(') {
      ++trees;
    }
  }
  // "(;B[aa](;W[bb])(;W[cc]))" counts three trees, so "game.sgf" leads to "game.analysed.sgf". A
  // name without that ending is kept whole before the new one.
  if (trees <= 1) return path;
  const std::string stem = path.ends_with(".sgf") ? path.substr(0, path.size() - 4) : path;
  return stem + ".analysed.sgf";
}

}  // namespace korvo::app
