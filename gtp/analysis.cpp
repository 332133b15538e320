/*
 * Turns one line of engine analysis into candidate moves and point ownership, then answers
 * questions about it from Black's side. The line is split into words once, and a single parser
 * walks them with one shared position: parse() hands each "info" group to group() and the values
 * after "ownership" to ownership(), and each leaves the position at the first word it did not
 * take. The parser keeps the figures for the side to move; the black... methods turn them by
 * toMove, which the caller must set first, as parsing leaves it at Black.
 */
#include "gtp/analysis.h"

#include <algorithm>
#include <array>

#include "gtp/command.h"

namespace korvo::gtp {
namespace {

// lz-analyze's rates are 10000 times the value.
constexpr double kLzScale = 10000.0;

// The keys a group may hold that this reader knows; any other word in a
// group is a key to skip with the values after it.
constexpr std::array<std::string_view, 12> kKnownKeys = {"move",      "visits",     "winrate", "scoreLead",
                                                         "scoreMean", "scoreStdev", "prior",   "lcb",
                                                         "utility",   "order",      "pv",      "ownership"};

bool isKnownKey(std::string_view word) {
  // "info" counts as known although it is no key of a group, so that skipping the values of an
  // unknown key stops at the next group.
  return word == "info" || std::find(kKnownKeys.begin(), kKnownKeys.end(), word) != kKnownKeys.end();
}

std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A reading of one line, word by word.
class LineParser {
 public:
  // The words are views into line, so its characters must outlive the parser.
  LineParser(std::string_view line, int boardSize, AnalysisFormat format)
      : m_words(wordsOf(line)), m_size(boardSize), m_format(format) {}

  std::optional<Analysis> parse() {
    Analysis result;
    bool ownershipSeen = false;
    while (m_at < m_words.size()) {
      const std::string_view word = m_words[m_at++];
      if (word == "info") {
        if (std::optional<AnalysisMove> m = group()) result.moves.push_back(std::move(*m));
      } else if (word == "ownership") {
        ownershipSeen = true;
        result.ownership = ownership();
      } else {
        // A key of the whole line this reader does not know.
        skipValues();
      }
    }
    // An ownership list that was seen but refused still gives a result, with ownership empty.
    if (result.moves.empty() && !ownershipSeen) return std::nullopt;
    // The sort is stable, so groups with equal orders keep the order they were written in. Groups
    // without one carry kNoOrder, sort behind ordinary orders and are then numbered: orders 1,
    // none, 0 end as 0, 1, 2.
    std::stable_sort(result.moves.begin(), result.moves.end(),
                     [](const AnalysisMove& a, const AnalysisMove& b) { return a.order < b.order; });
    // Those without an order, last, count on from the one before.
    for (size_t i = 0; i < result.moves.size(); ++i)
      if (result.moves[i].order == kNoOrder)
        result.moves[i].order = i == 0 ? 0 : result.moves[i - 1].order + 1;
    return result;
  }

 private:
  bool atGroupEnd() const {
    return m_at >= m_words.size() || m_words[m_at] == "info" || m_words[m_at] == "ownership";
  }

  // The number of values after an unknown key is not known, so everything up to the next known
  // word goes: in "pvVisits 5 4 3 order 0" the position stops at "order".
  void skipValues() {
    while (m_at < m_words.size() && !isKnownKey(m_words[m_at])) ++m_at;
  }

  std::optional<double> rate(std::string_view text) const {
    std::optional<double> v = parseFloat(text);
    if (!v) return std::nullopt;
    // Scaling comes before the clamp: 5234 from lz-analyze becomes 0.5234, while clamping first
    // would make it 1.
    return std::clamp(m_format == AnalysisFormat::Lz ? *v / kLzScale : *v, 0.0, 1.0);
  }

  // The values of one "info" group, up to the next group or the ownership.
  std::optional<AnalysisMove> group() {
    AnalysisMove m;
    // An unreadable value clears readable but does not stop the walk, so the group is still
    // consumed to its end and parse() goes on at the next one.
    bool hasMove = false, hasVisits = false, hasWinrate = false, readable = true;
    // Kept apart from m.lead so that scoreLead wins whichever of the two keys comes first.
    std::optional<double> scoreMean;
    // Replaces the default 0, which would pass a group without an order off as the engine's best.
    m.order = kNoOrder;
    while (!atGroupEnd()) {
      const std::string_view key = m_words[m_at++];
      if (key == "pv") {
        // The list has no stated length: it ends at the first word that is no vertex, which is
        // then read as the next key. An empty list does not spoil the group.
        while (m_at < m_words.size())
          if (std::optional<Vertex> v = parseVertex(m_words[m_at], m_size)) {
            m.pv.push_back(*v);
            ++m_at;
          } else {
            break;
          }
        continue;
      }
      if (!isKnownKey(key)) {
        skipValues();
        continue;
      }
      if (atGroupEnd()) {
        readable = false;  // a key without its value: the line was cut
        break;
      }
      const std::string_view value = m_words[m_at++];
      if (key == "move") {
        const std::optional<Vertex> v = parseVertex(value, m_size);
        readable = readable && v.has_value();
        if (v) m.move = *v;
        hasMove = true;
      } else if (key == "visits" || key == "order") {
        // parseInt gives at most 2^31 - 1, so the cast to int below loses nothing; a negative
        // number is refused and drops the group.
        const std::optional<int64_t> n = parseInt(value);
        readable = readable && n.has_value();
        (key == "visits" ? m.visits : m.order) = static_cast<int>(n.value_or(0));
        hasVisits = hasVisits || key == "visits";
      } else if (key == "winrate" || key == "prior") {
        const std::optional<double> r = rate(value);
        readable = readable && r.has_value();
        (key == "winrate" ? m.winrate : m.prior) = r.value_or(0);
        hasWinrate = hasWinrate || key == "winrate";
      } else if (key == "scoreLead" || key == "scoreMean") {
        const std::optional<double> points = parseFloat(value);
        readable = readable && points.has_value();
        (key == "scoreLead" ? m.lead : scoreMean) = points;
      }
      // lcb, utility and scoreStdev are read past.
    }
    if (!readable || !hasMove || !hasVisits || !hasWinrate) return std::nullopt;
    if (!m.lead) m.lead = scoreMean;
    if (m_format == AnalysisFormat::Lz) m.lead.reset();
    // Keeps the rule that pv starts with the move: without a pv, move D4 gives the list D4 alone.
    if (m.pv.empty() || m.pv.front() != m.move) m.pv.insert(m.pv.begin(), m.move);
    return m;
  }

  // N x N values, or nothing when the line holds another count.
  std::vector<float> ownership() {
    std::vector<float> values;
    const size_t points = static_cast<size_t>(m_size) * static_cast<size_t>(m_size);
    values.reserve(points);
    bool readable = true;
    while (m_at < m_words.size() && !isKnownKey(m_words[m_at])) {
      const std::optional<double> v = parseFloat(m_words[m_at++]);
      // A bad value is stored as 0 just to keep walking; the whole list is cleared afterwards,
      // since a gap would shift or falsify points.
      if (!v) readable = false;
      values.push_back(static_cast<float>(std::clamp(v.value_or(0), -1.0, 1.0)));
    }
    if (!readable || values.size() != points) values.clear();
    return values;
  }

  // Groups without an order come after those with one, as written.
  static constexpr int kNoOrder = 1 << 30;

  std::vector<std::string_view> m_words;
  size_t m_at = 0;
  int m_size;
  AnalysisFormat m_format;
};

}  // namespace

std::optional<Analysis> parseAnalysisLine(std::string_view line, int boardSize, AnalysisFormat format) {
  // Keeps the side positive before ownership() squares it as a size_t.
  if (boardSize < 1 || boardSize > kMaxBoardSize) return std::nullopt;
  return LineParser(line, boardSize, format).parse();
}

std::optional<double> Analysis::blackWinrate() const {
  if (moves.empty()) return std::nullopt;
  const double w = moves.front().winrate;
  return toMove == go::Colour::Black ? w : 1.0 - w;
}

std::optional<double> Analysis::blackLead() const {
  if (moves.empty() || !moves.front().lead) return std::nullopt;
  const double lead = *moves.front().lead;
  return toMove == go::Colour::Black ? lead : -lead;
}

float Analysis::blackOwnership(int x, int y, int boardSize) const {
  // Row by row from the top: on 9 x 9, point (3, 2) is entry 11. A coordinate below 1 may wrap
  // here, but the next line returns before the index is used.
  const size_t i = static_cast<size_t>(y - 1) * static_cast<size_t>(boardSize) + static_cast<size_t>(x - 1);
  if (x < 1 || y < 1 || x > boardSize || y > boardSize || i >= ownership.size()) return 0;
  return toMove == go::Colour::Black ? ownership[i] : -ownership[i];
}

}  // namespace korvo::gtp
