#include "sgf/reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sgf/lexer.h"
#include "sgf/values.h"

namespace korvo::sgf {

namespace {

constexpr int kHighestFormat = 4;
constexpr int kGoGame = 1;
constexpr double kKomiLimit = 10000;  // beyond it a komi is a fault, not a komi
// Values of the properties kept as written, in all: enough for a comment
// and a few timing properties on every move, and no more memory than that.
constexpr size_t kMaxKeptValues = 50000;
// The most bytes of the file a reason quotes.
constexpr size_t kQuotedBytes = 24;

// The offset of a fault that has no place in the text.
constexpr size_t kNowhere = static_cast<size_t>(-1);

struct Failure {
  size_t offset = kNowhere;
  std::string english;
  std::string portuguese;
};

// A piece of the file as a reason shows it: at most kQuotedBytes bytes (a
// UTF-8 character never cut), control characters as "?", "…" when cut.
std::string quoted(std::string_view text) {
  size_t n = std::min(text.size(), kQuotedBytes);
  if (n < text.size())
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::string out;
  for (char c : text.substr(0, n)) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
  if (n < text.size()) out += "…";
  return out;
}

// '+', or a byte that is not a character alone as 0xC3.
std::string characterName(std::string_view c) {
  const unsigned char b = c.empty() ? 0 : static_cast<unsigned char>(c.front());
  if (b >= 0x20 && b < 0x7F) return "'" + std::string(1, static_cast<char>(b)) + "'";
  constexpr const char* kHex = "0123456789ABCDEF";
  return std::string("0x") + kHex[b >> 4] + kHex[b & 0xF];
}

// The points a node names for one purpose, a row's columns as the bits of
// one word: a rectangle costs a row at most, however often it is named.
class PointSet {
 public:
  void add(const Rectangle& r) {
    for (int y = r.from.y; y <= r.to.y; ++y) m_rows[y] |= mask(r);
    m_any = true;
  }
  void remove(const Rectangle& r) {
    if (!m_any) return;
    for (int y = r.from.y; y <= r.to.y; ++y) m_rows[y] &= ~mask(r);
  }
  void clear() {
    if (m_any) m_rows.fill(0);
    m_any = false;
  }
  size_t count() const {
    size_t n = 0;
    if (m_any)
      for (uint64_t row : m_rows) n += static_cast<size_t>(std::popcount(row));
    return n;
  }
  // Row by row, from the top left.
  std::vector<Point> points() const {
    std::vector<Point> out;
    if (!m_any) return out;
    out.reserve(count());
    for (int y = 1; y <= kMaxSize; ++y)
      for (uint64_t row = m_rows[y]; row != 0; row &= row - 1) out.push_back({std::countr_zero(row), y});
    return out;
  }

 private:
  static uint64_t mask(const Rectangle& r) {
    const int width = r.to.x - r.from.x + 1;
    return (~uint64_t{0} >> (64 - width)) << r.from.x;
  }

  std::array<uint64_t, kMaxSize + 1> m_rows{};  // bit x of row y: the point (x, y)
  bool m_any = false;
};

// The first SZ of the root node, read ahead so that points before it are
// read on the right board.
int rootSize(Lexer lexer) {
  lexer.next();  // the root's ";"
  bool size = false;
  for (Token t = lexer.next(); t.kind == TokenKind::Identifier || t.kind == TokenKind::Value;
       t = lexer.next()) {
    if (t.kind == TokenKind::Identifier) {
      size = t.text == "SZ";
    } else if (size) {
      const std::optional<int> n = decodeNumber(t.text.substr(0, t.text.find(':')));
      return n && *n >= 1 && *n <= kMaxSize ? *n : kMaxSize;
    }
  }
  return GameRecord::kDefaultSize;
}

// Builds the record node by node as the parser meets properties and
// values, keeping no more of a node than the record will hold.
class RecordBuilder {
 public:
  RecordBuilder(GameRecord& record, Failure& failure) : m_record(record), m_failure(failure) {}

  void setBoard(int size) { m_size = size; }
  bool rootDone() const { return m_rootDone; }

  void beginNode() {
    m_atNode = {m_record.steps.size(), m_moves, m_setupSteps, m_setupStones, m_keptValues};
    m_inNode = true;
  }

  bool beginProperty(std::string id, size_t offset) {
    m_id = std::move(id);
    m_offset = offset;
    m_values = 0;
    m_kept = kNotKept;
    m_kind = kindOf(m_id);
    if (m_kind == Kind::Move) return flushSetup();
    return true;
  }

  bool value(std::string& raw) {
    const bool first = m_values++ == 0;
    switch (m_kind) {
      case Kind::RootFact: return !first || !firstOfItsName() || rootFact(raw);
      case Kind::Move: return !first || move(raw);
      case Kind::Setup: return setupPoints(raw);
      case Kind::ToPlay:
        if (first) toPlay(raw);
        return true;
      case Kind::Territory: territory(raw); return true;
      case Kind::Kept: keep(raw); return true;
    }
    return true;
  }

  bool endProperty() {
    if (m_values == 0)
      return fail("property " + quoted(m_id) + " without a value",
                  "propriedade " + quoted(m_id) + " sem valor");
    return true;
  }

  bool endNode() {
    if (!flushSetup()) return false;
    for (int t = 0; t < 2; ++t) {
      if (m_territorySeen[t] && !m_territoryBad[t])
        (t == 0 ? m_record.blackTerritory : m_record.whiteTerritory) = m_territory[t].points();
      m_territory[t].clear();
      m_territorySeen[t] = m_territoryBad[t] = false;
    }
    placeExtra();
    m_inNode = false;
    m_rootDone = true;
    return true;
  }

  // The node at fault leaves the record as it was before it.
  void abandonNode() {
    if (!m_inNode) return;
    m_record.steps.resize(m_atNode.steps);
    m_moves = m_atNode.moves;
    m_setupSteps = m_atNode.setupSteps;
    m_setupStones = m_atNode.setupStones;
    m_keptValues = m_atNode.keptValues;
    m_inNode = false;
  }

  bool fail(std::string english, std::string portuguese) { return failAt(m_offset, english, portuguese); }

  bool failAt(size_t offset, std::string english, std::string portuguese) {
    m_failure = {offset, std::move(english), std::move(portuguese)};
    return false;
  }

 private:
  enum class Kind { RootFact, Move, Setup, ToPlay, Territory, Kept };
  static constexpr size_t kNotKept = static_cast<size_t>(-1);

  Kind kindOf(const std::string& id) const {
    static constexpr const char* kRoot[] = {"FF", "GM", "SZ", "CA", "KM", "HA",
                                            "AP", "DT", "PB", "PW", "RU", "RE"};
    if (id.size() == 1 && (id[0] == 'B' || id[0] == 'W')) return Kind::Move;
    if (id.size() != 2) return Kind::Kept;
    if (id[0] == 'A' && (id[1] == 'B' || id[1] == 'W' || id[1] == 'E')) return Kind::Setup;
    if (id == "PL") return Kind::ToPlay;
    if (id[0] == 'T' && (id[1] == 'B' || id[1] == 'W')) return Kind::Territory;
    if (!m_rootDone)
      for (const char* r : kRoot)
        if (id == r) return Kind::RootFact;
    return Kind::Kept;
  }

  static std::string simpleText(const std::string& raw) { return decodeText(raw, true); }

  // A root fact named again in the root is merged into the first: only
  // the first value counts (the board read ahead is the first SZ's).
  bool firstOfItsName() {
    const bool seen = std::find(m_factsSeen.begin(), m_factsSeen.end(), m_id) != m_factsSeen.end();
    if (!seen) m_factsSeen.push_back(m_id);
    return !seen;
  }

  bool rootFact(const std::string& raw) {
    GameRecord& r = m_record;
    if (m_id == "FF") {
      const std::optional<int> format = decodeNumber(raw);
      if (!format || *format < 1 || *format > kHighestFormat)
        return fail("file format FF[" + quoted(raw) + "] is not one of 1 to 4",
                    "o formato de ficheiro FF[" + quoted(raw) + "] não é nenhum de 1 a 4");
    } else if (m_id == "GM") {
      if (decodeNumber(raw) != kGoGame)
        return fail("not a Go game (GM[" + quoted(raw) + "])",
                    "não é uma partida de Go (GM[" + quoted(raw) + "])");
    } else if (m_id == "SZ") {
      return readSize(raw);
    } else if (m_id == "KM") {
      // A bad komi is dropped, as other bad game facts.
      const std::optional<double> komi = decodeReal(raw);
      if (komi && *komi > -kKomiLimit && *komi < kKomiLimit) r.komi = komi;
    } else if (m_id == "HA") {
      r.handicap = std::max(0, decodeNumber(raw).value_or(0));
    } else if (m_id == "AP") {
      r.application = simpleText(raw);
    } else if (m_id == "DT") {
      r.date = simpleText(raw);
    } else if (m_id == "PB") {
      r.blackPlayer = simpleText(raw);
    } else if (m_id == "PW") {
      r.whitePlayer = simpleText(raw);
    } else if (m_id == "RU") {
      r.rules = simpleText(raw);
    } else if (m_id == "RE") {
      r.result = simpleText(raw);
    }
    return true;
  }

  bool readSize(const std::string& v) {
    const size_t colon = v.find(':');
    const std::string_view side = std::string_view(v).substr(0, colon);
    const std::optional<int> size = decodeNumber(side);
    if (colon != std::string::npos && size != decodeNumber(std::string_view(v).substr(colon + 1)))
      return fail("rectangular board SZ[" + quoted(v) + "]", "tabuleiro retangular SZ[" + quoted(v) + "]");
    if (!size && !hasNumberForm(side))
      return fail("board size SZ[" + quoted(v) + "] is not a number",
                  "o tamanho do tabuleiro SZ[" + quoted(v) + "] não é um número");
    if (!size || *size < 1 || *size > kMaxSize)
      return fail("board size SZ[" + quoted(v) + "] out of range",
                  "tamanho do tabuleiro SZ[" + quoted(v) + "] fora dos limites (1 a 52)");
    m_record.size = *size;
    return true;
  }

  bool move(const std::string& raw) {
    if (m_moves == kMaxMoves)
      return fail("more than " + std::to_string(kMaxMoves) + " moves",
                  "mais de " + std::to_string(kMaxMoves) + " jogadas");
    Move m{m_id == "B" ? Colour::Black : Colour::White, std::nullopt, {}};
    const std::string_view v = trimSpace(raw);
    const bool ttPass = m_size <= kMaxSizeWithTtPass && v == "tt";
    if (!v.empty() && !ttPass) {
      m.point = decodePoint(v, m_size);
      if (!m.point)
        return fail("move " + m_id + "[" + quoted(v) + "] off the board",
                    "jogada " + m_id + "[" + quoted(v) + "] fora do tabuleiro");
    }
    m_record.addMove(std::move(m));
    ++m_moves;
    return true;
  }

  bool setupPoints(const std::string& raw) {
    if (trimSpace(raw).empty()) return true;  // the empty elist
    const std::optional<Rectangle> r = decodeRectangle(raw, m_size);
    if (!r) return fail(m_id + " point off the board", "ponto de " + m_id + " fora do tabuleiro");
    // A point is in one list: the last property that names it.
    const int into = m_id == "AB" ? 0 : m_id == "AW" ? 1 : 2;
    for (int i = 0; i < 3; ++i) {
      if (i == into)
        m_setup[i].add(*r);
      else
        m_setup[i].remove(*r);
    }
    m_setupOpen = true;
    return true;
  }

  void toPlay(const std::string& raw) {
    const std::string colour = simpleText(raw);
    if (colour == "B" || colour == "b") m_toPlay = Colour::Black;
    if (colour == "W" || colour == "w") m_toPlay = Colour::White;
    m_setupOpen = m_setupOpen || m_toPlay.has_value();
  }

  // Territory is markup: a bad list is dropped.
  void territory(const std::string& raw) {
    const int t = m_id == "TB" ? 0 : 1;
    m_territorySeen[t] = true;
    if (trimSpace(raw).empty()) return;
    if (const std::optional<Rectangle> r = decodeRectangle(raw, m_size))
      m_territory[t].add(*r);
    else
      m_territoryBad[t] = true;
  }

  // A property repeated in one node is merged into the first.
  void keep(std::string& raw) {
    if (m_keptValues == kMaxKeptValues) return;
    if (m_kept == kNotKept) {
      auto [at, made] = m_extraIndex.try_emplace(m_id, m_extra.size());
      if (made) m_extra.push_back({m_id, {}});
      m_kept = at->second;
    }
    m_extra[m_kept].rawValues.push_back(std::move(raw));
    ++m_keptValues;
  }

  // The setup named since the node began or since its last move becomes a
  // step of its own.
  bool flushSetup() {
    if (!m_setupOpen) return true;
    Setup s;
    s.black = m_setup[0].points();
    s.white = m_setup[1].points();
    s.empty = m_setup[2].points();
    s.toPlay = m_toPlay;
    for (PointSet& p : m_setup) p.clear();
    m_toPlay.reset();
    m_setupOpen = false;
    const size_t stones = s.black.size() + s.white.size() + s.empty.size();
    if (stones == 0 && !s.toPlay) return true;
    if (m_setupSteps == kMaxSetupSteps)
      return fail("more than " + std::to_string(kMaxSetupSteps) + " setup nodes",
                  "mais de " + std::to_string(kMaxSetupSteps) + " nós de pedras colocadas");
    if (m_setupStones + stones > kMaxSetupStones)
      return fail("more than " + std::to_string(kMaxSetupStones) + " setup stones",
                  "mais de " + std::to_string(kMaxSetupStones) + " pedras colocadas");
    m_record.steps.emplace_back(std::move(s));
    ++m_setupSteps;
    m_setupStones += stones;
    return true;
  }

  // The node's other properties go with its first move, else with its
  // setup; the root's stay the root's; a node with neither drops them.
  void placeExtra() {
    if (m_extra.empty()) return;
    std::vector<Property>* to = nullptr;
    if (!m_rootDone) {
      to = &m_record.rootExtra;
    } else {
      for (size_t i = m_atNode.steps; i < m_record.steps.size() && !to; ++i)
        if (Move* m = std::get_if<Move>(&m_record.steps[i])) to = &m->extra;
      if (!to && m_record.steps.size() > m_atNode.steps) to = &std::get<Setup>(m_record.steps.back()).extra;
    }
    // Values dropped with their node still count: a file of such nodes
    // costs no more than one that keeps them.
    if (to) *to = std::move(m_extra);
    m_extra.clear();
    m_extraIndex.clear();
  }

  struct Counts {
    size_t steps = 0;
    size_t moves = 0;
    size_t setupSteps = 0;
    size_t setupStones = 0;
    size_t keptValues = 0;
  };

  GameRecord& m_record;
  Failure& m_failure;
  int m_size = GameRecord::kDefaultSize;
  bool m_rootDone = false;
  bool m_inNode = false;
  Counts m_atNode;
  size_t m_moves = 0;
  size_t m_setupSteps = 0;
  size_t m_setupStones = 0;
  size_t m_keptValues = 0;
  // The property being read.
  std::string m_id;
  size_t m_offset = 0;
  size_t m_values = 0;
  Kind m_kind = Kind::Kept;
  size_t m_kept = kNotKept;
  // The node being read: black, white, empty; territory black, white.
  PointSet m_setup[3];
  std::optional<Colour> m_toPlay;
  bool m_setupOpen = false;
  PointSet m_territory[2];
  bool m_territorySeen[2] = {false, false};
  bool m_territoryBad[2] = {false, false};
  std::vector<Property> m_extra;
  std::unordered_map<std::string, size_t> m_extraIndex;
  std::vector<std::string> m_factsSeen;  // at most the dozen root facts
};

// Walks the main line's tokens and hands them to the builder.
class MainLineParser {
 public:
  MainLineParser(std::string_view text, RecordBuilder& builder) : m_lexer(text), m_builder(builder) {}

  // False with the failure set when the main line has a fault.
  bool parse() {
    if (!m_lexer.skipToFirstGame())
      return fail(kNowhere, "no game tree in the file (not an SGF file)",
                  "o ficheiro não tem nenhuma árvore de jogo (não é um ficheiro SGF)");
    advance();  // the "(" found
    m_builder.setBoard(rootSize(m_lexer));
    for (;;) {
      // At the start of a tree: one node at least.
      advance();
      if (m_token.kind != TokenKind::NodeStart)
        return unexpected("a game tree without a node", "uma árvore de jogo sem nenhum nó");
      while (m_token.kind == TokenKind::NodeStart)
        if (!readNode()) return false;
      // Its first variation continues the main line; ")" ends it.
      if (m_token.kind == TokenKind::TreeOpen) continue;
      if (m_token.kind == TokenKind::TreeClose) return true;
      if (m_token.kind == TokenKind::End) {
        // Cut short after a whole node: what is there is the game.
        m_warning = {m_token.offset, "the file ends before the game's last ')'",
                     "o ficheiro acaba antes do último ')' da partida"};
        return true;
      }
      return unexpected("a property or variation expected", "esperava-se uma propriedade ou variante");
    }
  }

  const std::optional<Failure>& warning() const { return m_warning; }

 private:
  void advance() { m_token = m_lexer.next(); }

  bool fail(size_t offset, std::string english, std::string portuguese) {
    return m_builder.failAt(offset, std::move(english), std::move(portuguese));
  }

  bool lexFault() {
    switch (m_token.fault) {
      case LexFault::UnexpectedCharacter: {
        const std::string c = characterName(m_token.text);
        return fail(m_token.offset, "unexpected character " + c, "carácter inesperado " + c);
      }
      case LexFault::NameWithoutCapitals:
        return fail(m_token.offset, "property name without capital letters",
                    "nome de propriedade sem letras maiúsculas");
      case LexFault::UnclosedValue:
      case LexFault::None: break;
    }
    return fail(m_token.offset, "value not closed by ']'", "valor não fechado por ']'");
  }

  bool unexpected(const char* english, const char* portuguese) {
    if (m_token.kind == TokenKind::Error) return lexFault();
    if (m_token.kind == TokenKind::End)
      return fail(m_token.offset, "the file ends inside a game tree",
                  "o ficheiro acaba dentro de uma árvore de jogo");
    return fail(m_token.offset, english, portuguese);
  }

  // From the ";" to the token after the node's last value.
  bool readNode() {
    m_builder.beginNode();
    advance();
    while (m_token.kind == TokenKind::Identifier) {
      if (!m_builder.beginProperty(std::move(m_token.text), m_token.offset)) return false;
      advance();
      while (m_token.kind == TokenKind::Value) {
        if (!m_builder.value(m_token.text)) return false;
        advance();
      }
      if (m_token.kind == TokenKind::Error) return lexFault();
      if (!m_builder.endProperty()) return false;
    }
    if (m_token.kind == TokenKind::Value)
      return fail(m_token.offset, "a value without a property name", "um valor sem nome de propriedade");
    if (m_token.kind == TokenKind::Error) return lexFault();
    return m_builder.endNode();
  }

  Lexer m_lexer;
  RecordBuilder& m_builder;
  Token m_token;
  std::optional<Failure> m_warning;
};

ReadError errorOf(std::string_view text, const Failure& f) {
  const TextPosition at = f.offset == kNowhere ? TextPosition{0, 0} : positionOf(text, f.offset);
  return {at.line, at.column, f.english, f.portuguese};
}

}  // namespace

std::string ReadError::message() const {
  if (line == 0) return reason;
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

std::string ReadError::portugueseMessage() const {
  if (line == 0) return portugueseReason;
  return "linha " + std::to_string(line) + ", coluna " + std::to_string(column) + ": " + portugueseReason;
}

ReadResult readGame(std::string_view text) {
  ReadResult result;
  GameRecord record;
  Failure failure;
  RecordBuilder builder(record, failure);
  MainLineParser parser(text, builder);
  if (parser.parse()) {
    result.complete = true;
    if (parser.warning()) result.warning = errorOf(text, *parser.warning());
  } else {
    result.error = errorOf(text, failure);
    builder.abandonNode();
    if (!builder.rootDone()) return result;
  }
  result.record = std::move(record);
  return result;
}

}  // namespace korvo::sgf
