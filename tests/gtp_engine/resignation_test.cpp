// When the search resigns: hopeless after a full budget on several of its
// own moves in a row, and never in the opening.

#include "server/gtp/resignation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvo::gtp_motor {
namespace {

// Feeds made-up search results to a Desistencia and checks after which of them it says to resign.
// Every case gets an object of its own and hands over its rows in order, because a verdict depends
// on the rows before it: three complete searches below the threshold, each two moves after the
// last, with the opening over.
struct Busca {
  size_t lances;  // moves of the game before this one
  bool completo;
  double vitoria;
  bool desiste;  // expected
};

TEST(Resignation, HopelessOnMovesInARowPastTheOpening) {
  struct Caso {
    std::string nome;
    int lado;
    std::vector<Busca> buscas;
  };
  // Results from the opening still count towards the run: on 9 x 9 the rows at 14, 16 and 18
  // already make three, but 18 is below 20, so the verdict waits for the row at 20. On 19 x 19 the
  // jump from 44 to 88 starts a new run, so 90 is only its second row and 92 resigns.
  const Caso casos[] = {
      {"the third hopeless move in a row resigns",
       9,
       {{30, true, 0.04, false}, {32, true, 0.01, false}, {34, true, 0.02, true}, {36, true, 0.01, true}}},
      {"a better move in between starts again",
       9,
       {{30, true, 0.01, false},
        {32, true, 0.01, false},
        {34, true, 0.30, false},
        {36, true, 0.01, false},
        {38, true, 0.01, false},
        {40, true, 0.01, true}}},
      {"exactly the threshold is not below it",
       9,
       {{30, true, 0.05, false}, {32, true, 0.05, false}, {34, true, 0.05, false}}},
      {"a search the clock cut short proves nothing",
       9,
       {{30, true, 0.01, false},
        {32, false, 0.01, false},
        {34, true, 0.01, false},
        {36, true, 0.01, false},
        {38, true, 0.01, true}}},
      {"moves not two apart (an undo, another game) count from one",
       9,
       {{30, true, 0.01, false},
        {32, true, 0.01, false},
        {31, true, 0.01, false},
        {10, true, 0.01, false},
        {12, true, 0.01, false},
        {14, true, 0.01, false},
        {24, true, 0.01, false}}},
      {"the opening of 9 x 9 is its first 20 moves",
       9,
       {{14, true, 0.0, false}, {16, true, 0.0, false}, {18, true, 0.0, false}, {20, true, 0.0, true}}},
      {"the opening of 19 x 19 is its first 90 moves",
       19,
       {{40, true, 0.0, false},
        {42, true, 0.0, false},
        {44, true, 0.0, false},
        {88, true, 0.0, false},
        {90, true, 0.0, false},
        {92, true, 0.0, true}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Built inside the loop so that no run of hopeless moves carries over from the case before.
    Desistencia d(0.05);
    for (const Busca& b : c.buscas) {
      SCOPED_TRACE("after " + std::to_string(b.lances) + " moves");
      EXPECT_EQ(d.avalia(b.lances, c.lado, b.completo, b.vitoria), b.desiste);
    }
  }
}

}  // namespace
}  // namespace korvo::gtp_motor
