/*
 * Turns game text into a checked GameRecord in two passes. The first walks the tokens along the
 * first variation and gathers raw properties node by node without judging their meaning; the
 * second decodes them, root facts first because the board size is needed to check points. Either
 * pass stops at its first fault and leaves a Failure with a byte offset, which readGame turns into
 * a line and column. Damage to the structure, board size, setup or moves refuses the game, while a
 * bad komi, handicap or territory list is merely dropped.
 */
#include "sgf/reader.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "sgf/lexer.h"
#include "sgf/values.h"

namespace korvo::sgf {

namespace {

constexpr int kHighestFormat = 4;
constexpr int kGoGame = 1;
constexpr double kKomiLimit = 10000;  // beyond it a komi is a fault, not a komi

// Values stay escaped as the lexer gave them; the offset is that of the name, so faults found
// later point there.
struct RawProperty {
  std::string id;
  std::vector<std::string> values;
  size_t offset = 0;
};

using RawNode = std::vector<RawProperty>;

// The offset of a fault that has no place in the text.
constexpr size_t kNowhere = static_cast<size_t>(-1);

struct Failure {
  size_t offset = 0;
  std::string reason;
};

// The nodes of the main line as read from the tokens, unchecked.
class MainLineParser {
 public:
  explicit MainLineParser(std::string_view text) : m_lexer(text) {}

  // False with m_failure set when the text has no readable main line.
  bool parse(std::vector<RawNode>& nodes) {
    if (!m_lexer.skipToFirstGame()) return fail(kNowhere, "no game tree in the file (not an SGF file)");
    advance();  // the "(" found
    // Each round reads the node sequence of one tree. The text (;B[aa](;W[bb])(;W[cc])) gives two
    // nodes, B[aa] and W[bb]: the first ")" met ends the parse, and W[cc] is not read.
    for (;;) {
      // At the start of a tree: one node at least.
      advance();
      if (m_token.kind != TokenKind::NodeStart) return unexpected("a game tree without a node");
      while (m_token.kind == TokenKind::NodeStart) {
        RawNode node;
        if (!readNode(node)) return false;
        nodes.push_back(std::move(node));
      }
      // Its first variation continues the main line; ")" ends it.
      if (m_token.kind == TokenKind::TreeOpen) continue;
      if (m_token.kind == TokenKind::TreeClose) return true;
      return unexpected("a property or variation expected");
    }
  }

  const Failure& failure() const { return m_failure; }

 private:
  void advance() { m_token = m_lexer.next(); }

  bool fail(size_t offset, std::string reason) {
    m_failure = {offset, std::move(reason)};
    return false;
  }

  // A lexer fault or an early end goes before the expected text, since it is the real reason the
  // token does not fit.
  bool unexpected(const char* expected) {
    if (m_token.kind == TokenKind::Error) return fail(m_token.offset, m_token.text);
    if (m_token.kind == TokenKind::End) return fail(m_token.offset, "the file ends inside a game tree");
    return fail(m_token.offset, expected);
  }

  // From the ";" to the token after the node's last value.
  bool readNode(RawNode& node) {
    advance();
    while (m_token.kind == TokenKind::Identifier) {
      RawProperty property{std::move(m_token.text), {}, m_token.offset};
      advance();
      while (m_token.kind == TokenKind::Value) {
        property.values.push_back(std::move(m_token.text));
        advance();
      }
      if (m_token.kind == TokenKind::Error) return fail(m_token.offset, m_token.text);
      if (property.values.empty())
        return fail(property.offset, "property " + property.id + " without a value");
      // A property repeated in one node is merged into the first.
      auto same =
          std::find_if(node.begin(), node.end(), [&](const RawProperty& p) { return p.id == property.id; });
      // After this step an id occurs once in the node, and its values keep the order of the text.
      if (same == node.end()) {
        node.push_back(std::move(property));
      } else {
        for (std::string& v : property.values) same->values.push_back(std::move(v));
      }
    }
    if (m_token.kind == TokenKind::Value) return fail(m_token.offset, "a value without a property name");
    if (m_token.kind == TokenKind::Error) return fail(m_token.offset, m_token.text);
    return true;
  }

  Lexer m_lexer;
  Token m_token;
  Failure m_failure;
};

// Turns the raw nodes into a record, checking what the record needs.
class RecordBuilder {
 public:
  // nodes must not be empty, which a successful parse ensures. The root is visited twice: readRoot
  // settles the board size first, since SZ may stand after AB in the text.
  bool build(const std::vector<RawNode>& nodes, GameRecord& record) {
    m_record = &record;
    if (!readRoot(nodes.front())) return false;
    for (size_t i = 0; i < nodes.size(); ++i)
      if (!readNode(nodes[i], i == 0)) return false;
    return true;
  }

  const Failure& failure() const { return m_failure; }

 private:
  bool fail(const RawProperty& p, std::string reason) {
    m_failure = {p.offset, std::move(reason)};
    return false;
  }

  static std::string simpleText(const RawProperty& p) { return decodeText(p.values.front(), true); }

  bool readRoot(const RawNode& root) {
    GameRecord& r = *m_record;
    for (const RawProperty& p : root) {
      if (p.id == "FF") {
        const std::optional<int> format = decodeNumber(p.values.front());
        if (!format || *format < 1 || *format > kHighestFormat)
          return fail(p, "file format FF[" + p.values.front() + "] is not one of 1 to 4");
      } else if (p.id == "GM") {
        const std::optional<int> game = decodeNumber(p.values.front());
        // An unreadable number is an empty optional, which also differs from kGoGame and is
        // refused. A root without GM is taken as a Go game.
        if (game != kGoGame) return fail(p, "not a Go game (GM[" + p.values.front() + "])");
      } else if (p.id == "SZ") {
        if (!readSize(p)) return false;
      } else if (p.id == "KM") {
        // A bad komi is dropped, as other bad game facts.
        const std::optional<double> komi = decodeReal(p.values.front());
        if (komi && *komi > -kKomiLimit && *komi < kKomiLimit) r.komi = komi;
      } else if (p.id == "HA") {
        // An unreadable or negative handicap becomes 0.
        r.handicap = std::max(0, decodeNumber(p.values.front()).value_or(0));
      } else if (p.id == "AP") {
        r.application = simpleText(p);
      } else if (p.id == "DT") {
        r.date = simpleText(p);
      } else if (p.id == "PB") {
        r.blackPlayer = simpleText(p);
      } else if (p.id == "PW") {
        r.whitePlayer = simpleText(p);
      } else if (p.id == "RU") {
        r.rules = simpleText(p);
      } else if (p.id == "RE") {
        r.result = simpleText(p);
      }
    }
    return true;
  }

  bool readSize(const RawProperty& p) {
    const std::string& v = p.values.front();
    const size_t colon = v.find(':');
    std::optional<int> size = decodeNumber(v.substr(0, colon));
    // "19:19" is taken as 19 and "19:13" is refused. For "x:y" both sides are empty optionals and
    // compare equal, so it is the next check that refuses it.
    if (colon != std::string::npos && size != decodeNumber(v.substr(colon + 1)))
      return fail(p, "rectangular board SZ[" + v + "]");
    if (!size || *size < 1 || *size > kMaxSize) return fail(p, "board size SZ[" + v + "] out of range");
    m_record->size = *size;
    return true;
  }

  static bool isRootProperty(const std::string& id) {
    static constexpr const char* kRoot[] = {"FF", "GM", "SZ", "CA", "KM", "HA",
                                            "AP", "DT", "PB", "PW", "RU", "RE"};
    return std::any_of(std::begin(kRoot), std::end(kRoot), [&](const char* r) { return id == r; });
  }

  bool readNode(const RawNode& node, bool isRoot) {
    GameRecord& r = *m_record;
    std::vector<Property> extra;
    const RawProperty* move = nullptr;
    for (const RawProperty& p : node) {
      if (p.id == "B" || p.id == "W") {
        if (move) return fail(p, "two moves in one node");
        // The move waits until the loop ends, since properties that follow it in the text still
        // belong to its extra.
        move = &p;
      } else if (p.id == "AB" || p.id == "AW" || p.id == "AE" || p.id == "PL") {
        if (!readSetup(p)) return false;
      } else if (p.id == "TB" || p.id == "TW") {
        // Territory is markup: a bad list is dropped.
        std::vector<Point> points;
        // points is local, so a list that fails halfway leaves earlier territory intact. A good
        // list replaces the earlier one, so the last node that has one wins.
        if (decodePointList(p.values, r.size, points))
          (p.id == "TB" ? r.blackTerritory : r.whiteTerritory) = std::move(points);
      } else if (!(isRoot && isRootProperty(p.id))) {
        // A root fact such as KM on a later node is not applied; it is kept raw like an unknown
        // property.
        extra.push_back({p.id, p.values});
      }
    }
    // Setup read above comes before the move of the same node.
    if (move) return readMove(*move, std::move(extra));
    // A root with a move has already passed its extras to that move, so rootExtra is filled only
    // from a root without one.
    if (isRoot) r.rootExtra = std::move(extra);
    return true;
  }

  bool readSetup(const RawProperty& p) {
    GameRecord& r = *m_record;
    // The record holds setup apart from the moves and has no place for setup between them; AE and
    // PL are refused here as well.
    if (!r.moves.empty()) return fail(p, "setup stones after the first move");
    if (p.id == "PL") {
      const std::string colour = simpleText(p);
      if (colour == "B" || colour == "b") r.toPlay = Colour::Black;
      if (colour == "W" || colour == "w") r.toPlay = Colour::White;
      return true;
    }
    std::vector<Point> points;
    if (!decodePointList(p.values, r.size, points)) return fail(p, p.id + " point off the board");
    // Clearing the point from both lists first lets the latest setup win and keeps a point from
    // being listed twice: AB[aa] followed by AW[aa] leaves only a white stone. AE clears and adds
    // nothing.
    for (const Point& pt : points) {
      std::erase(r.blackSetup, pt);
      std::erase(r.whiteSetup, pt);
      if (p.id == "AB") r.blackSetup.push_back(pt);
      if (p.id == "AW") r.whiteSetup.push_back(pt);
    }
    return true;
  }

  bool readMove(const RawProperty& p, std::vector<Property> extra) {
    GameRecord& r = *m_record;
    Move m{p.id == "B" ? Colour::Black : Colour::White, std::nullopt, std::move(extra)};
    const std::string_view v = trimSpace(p.values.front());
    // The letter t is 20, off any board up to 19, so tt is free to mean a pass there; on a larger
    // board it is an ordinary point.
    const bool ttPass = r.size <= kMaxSizeWithTtPass && v == "tt";
    if (!v.empty() && !ttPass) {
      m.point = decodePoint(v, r.size);
      if (!m.point) return fail(p, "move " + p.id + "[" + std::string(v) + "] off the board");
    }
    r.moves.push_back(std::move(m));
    return true;
  }

  GameRecord* m_record = nullptr;
  Failure m_failure;
};

}  // namespace

std::string ReadError::message() const {
  if (line == 0) return reason;
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

ReadResult readGame(std::string_view text) {
  ReadResult result;
  auto refuse = [&](const Failure& f) {
    const TextPosition at = f.offset == kNowhere ? TextPosition{0, 0} : positionOf(text, f.offset);
    result.error = {at.line, at.column, f.reason};
    return result;
  };
  std::vector<RawNode> nodes;
  MainLineParser parser(text);
  if (!parser.parse(nodes)) return refuse(parser.failure());
  GameRecord record;
  RecordBuilder builder;
  if (!builder.build(nodes, record)) return refuse(builder.failure());
  // Only a complete record is handed over; after a failed build the half-filled one is discarded.
  result.record = std::move(record);
  return result;
}

}  // namespace korvo::sgf
