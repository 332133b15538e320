/*
 * Builds the whole game in one string by appending, so a property belongs to whichever node was
 * opened last and the order of calls decides the tree. The root comes first, then the main line,
 * then the variations that close the branches it left open.
 */
#include "sgf/writer.h"

#include <string_view>
#include <vector>

#include "sgf/values.h"

namespace korvo::sgf {

namespace {

void text(std::string& out, std::string_view id, std::string_view value) {
  out += id;
  out += '[';
  out += encodeText(value);
  out += ']';
}

void textIfSet(std::string& out, std::string_view id, std::string_view value) {
  if (!value.empty()) text(out, id, value);
}

void points(std::string& out, std::string_view id, const std::vector<Point>& list) {
  // An id without a value is a fault to the reader, so an empty list must leave out the id too.
  if (list.empty()) return;
  out += id;
  for (const Point& p : list) out += "[" + encodePoint(p) + "]";
}

// These values are still in their written form, escapes included; passing them through encodeText
// would escape them twice.
void kept(std::string& out, const std::vector<Property>& extra) {
  for (const Property& p : extra) {
    out += p.id;
    for (const std::string& v : p.rawValues) out += "[" + v + "]";
  }
}

constexpr std::string_view colourLetter(Colour c) { return c == Colour::Black ? "B" : "W"; }

void setup(std::string& out, const Setup& s) {
  points(out, "AB", s.black);
  points(out, "AW", s.white);
  points(out, "AE", s.empty);
  if (s.toPlay) text(out, "PL", colourLetter(*s.toPlay));
}

void move(std::string& out, const Move& m) {
  out += colourLetter(m.colour);
  // A pass is an empty value, which the reader takes on every board size, unlike "tt".
  out += "[" + (m.point ? encodePoint(*m.point) : std::string()) + "]";
}

}  // namespace

std::string writeGame(const GameRecord& r) {
  std::string out = "(;FF[4]GM[1]CA[UTF-8]";
  textIfSet(out, "AP", r.application);
  out += "SZ[" + std::to_string(r.size) + "]";
  if (r.komi) out += "KM[" + encodeReal(*r.komi) + "]";
  textIfSet(out, "DT", r.date);
  textIfSet(out, "PB", r.blackPlayer);
  textIfSet(out, "PW", r.whitePlayer);
  textIfSet(out, "RU", r.rules);
  textIfSet(out, "RE", r.result);
  if (r.handicap > 0) out += "HA[" + std::to_string(r.handicap) + "]";
  // A first setup goes in the root, unless it has properties of its own.
  size_t first = 0;
  if (!r.steps.empty()) {
    const Setup* s = std::get_if<Setup>(&r.steps.front());
    // The reader gives all kept properties of the root to rootExtra, so a setup with its own needs
    // a separate node to keep them.
    if (s && s->extra.empty()) {
      setup(out, *s);
      first = 1;
    }
  }
  kept(out, r.rootExtra);
  // Moves with a variation open a branch that the main line's rest fills;
  // the variations follow, innermost first, once the main line is done.
  std::vector<const Move*> branched;
  for (size_t i = first; i < r.steps.size(); ++i) {
    const Move* m = std::get_if<Move>(&r.steps[i]);
    const bool branches = m != nullptr && !m->variation.empty();
    out += branches ? "\n(;" : "\n;";
    if (branches) branched.push_back(m);
    if (m != nullptr) {
      move(out, *m);
      kept(out, m->extra);
    } else {
      const Setup& s = std::get<Setup>(r.steps[i]);
      setup(out, s);
      kept(out, s.extra);
    }
  }
  // No node is opened here, so territory joins the last main line node, or the root if none
  // followed. It must precede the variations.
  points(out, "TB", r.blackTerritory);
  points(out, "TW", r.whiteTerritory);
  // Each pass closes the innermost open branch and writes its alternative beside it. With a and b
  // branching and c last, the tree is (;root(;a(;b;c)(;b'))(;a')), so the order must be reversed.
  // The main line stays first, where the reader follows it.
  for (auto it = branched.rbegin(); it != branched.rend(); ++it) {
    out += ")\n(";
    for (const Move& v : (*it)->variation) {
      out += ";";
      move(out, v);
    }
    out += ")";
  }
  out += ")\n";
  return out;
}

}  // namespace korvo::sgf
