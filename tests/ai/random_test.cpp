/*
 * Pins down the exact sequence of Aleatorio, first against fixed values and then against three
 * congruences recomputed here, and checks how a draw becomes an index and how seeds behave. Draws
 * are compared for exact equality, so even a different order of adding the three fractions could
 * fail a test.
 */
#include "server/ai/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace korvo {
namespace {

// The k-th state of one component straight from its closed form s0 * a^k mod m.
int64_t estado(int64_t s0, int64_t a, int64_t m, int k) {
  int64_t r = s0;
  // Reducing at each step keeps the product below 30323 x 172 for the values used here, so it
  // cannot overflow.
  for (int i = 0; i < k; ++i) r = r * a % m;
  return r;
}

TEST(Aleatorio, FirstDrawsMatchKnownValues) {
  // Computed separately from the start state (27134, 9213, 17773).
  constexpr double kEsperados[] = {0.2163110752346893, 0.6344657121210742, 0.7621277925774055,
                                   0.3989753631934212, 0.2393746982829037};
  Aleatorio a;
  for (double u : kEsperados) EXPECT_EQ(a.proximo(), u);
  EXPECT_EQ(a.sorteios(), 5u);
}

TEST(Aleatorio, DrawsFollowTheThreeCongruences) {
  Aleatorio a;
  for (int k = 1; k <= 200; ++k) {
    double soma = static_cast<double>(estado(27134, 171, 30269, k)) / 30269.0 +
                  static_cast<double>(estado(9213, 172, 30307, k)) / 30307.0 +
                  static_cast<double>(estado(17773, 170, 30323, k)) / 30323.0;
    // The sum of three fractions is below 3; the cast drops its whole part, leaving u in [0, 1).
    double u = soma - static_cast<double>(static_cast<int64_t>(soma));
    ASSERT_EQ(a.proximo(), u) << "draw " << k;
  }
}

TEST(Aleatorio, IndexIsIntegerPartOfNTimesU) {
  struct Caso {
    size_t n;
    size_t esperado;  // from u = 0.2163110752346893
  };
  // 4 x 0.2163 is 0.865 and gives 0, while 5 x 0.2163 is 1.08 and gives 1.
  for (Caso c : {Caso{1, 0}, Caso{4, 0}, Caso{5, 1}, Caso{81, 17}, Caso{361, 78}}) {
    Aleatorio a;
    EXPECT_EQ(a.indice(c.n), c.esperado) << "n = " << c.n;
    EXPECT_EQ(a.sorteios(), 1u);
  }
}

TEST(Aleatorio, IndexStaysInRangeAndTwoSourcesAgree) {
  Aleatorio a, b;
  for (size_t n = 1; n <= 500; ++n) {
    size_t i = a.indice(n);
    ASSERT_LT(i, n);
    ASSERT_EQ(i, b.indice(n));
  }
}

TEST(Aleatorio, SeedsStartElsewhereAndRepeat) {
  constexpr int kSorteios = 50;
  // Seeds at the edges of each generator's range, and a huge one.
  const uint64_t sementes[] = {0, 1, 30267, 30268, 917000000, UINT64_MAX};
  std::vector<std::vector<double>> sequencias;
  for (uint64_t s : sementes) {
    Aleatorio a(s), b(s);
    std::vector<double> seq;
    for (int i = 0; i < kSorteios; ++i) {
      const double u = a.proximo();
      ASSERT_GE(u, 0.0) << s;
      ASSERT_LT(u, 1.0) << s;
      ASSERT_EQ(u, b.proximo()) << s;
      seq.push_back(u);
    }
    sequencias.push_back(seq);
  }
  // The source without a seed must differ from each seeded one, seed 0 included.
  Aleatorio servidor;
  std::vector<double> inicio;
  for (int i = 0; i < kSorteios; ++i) inicio.push_back(servidor.proximo());
  for (size_t i = 0; i < sequencias.size(); ++i) {
    EXPECT_NE(sequencias[i], inicio) << sementes[i];
    for (size_t j = i + 1; j < sequencias.size(); ++j)
      EXPECT_NE(sequencias[i], sequencias[j]) << i << " " << j;
  }
}

}  // namespace
}  // namespace korvo
