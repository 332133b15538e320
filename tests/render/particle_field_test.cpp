/*
 * Pins down how particle fields are seeded and updated, number by number. The seeding tests
 * compare each result with known draws of the random generator, so both the formulas and the order
 * of draws are fixed. That generator is shared state, and the ParticleSeeding fixture resets it
 * before each test. The update tests set one particle by hand and step it, and the matrix tests
 * check the 4x4 matrix that places a particle's square in eye space.
 */
#include "client/render/particle_field.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvo::render {
namespace {

// The generator's first draws from state 1.
constexpr std::uint32_t kDraws[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};

// Maps a 15-bit draw to the range 0 to 1 with both ends included: 0 gives 0 and 32767 gives 1.
float unit(std::uint32_t draw) { return static_cast<float>(draw) / 32767.0f; }

class ParticleSeeding : public ::testing::Test {
 protected:
  // Without the reset, the draws would depend on which tests ran earlier in the same process, and
  // comparisons with kDraws would fail.
  void SetUp() override { RandomSource::shared().reset(); }
};

TEST_F(ParticleSeeding, GeneratorStartsFromStateOne) {
  // A draw multiplies the state by 214013, adds 2531011 and returns bits 16 to 30. From state 1
  // the new state is 2745024, and shifting that right by 16 bits gives 41.
  RandomSource& random = RandomSource::shared();
  for (std::uint32_t expected : kDraws) EXPECT_EQ(random.next(), expected);
  random.reset();
  EXPECT_EQ(random.next(), kDraws[0]);
  // The state wraps modulo 2^32 and results keep to 15 bits.
  RandomSource high;
  high.reset(0xFFFFFFFFu);
  // The expected value is computed in unsigned 32-bit arithmetic, which wraps by definition. The
  // state becomes 2316998 and the draw 35.
  EXPECT_EQ(high.next(), ((0xFFFFFFFFu * 214013u + 2531011u) >> 16) & 0x7FFFu);
  EXPECT_EQ(high.state(), 0xFFFFFFFFu * 214013u + 2531011u);
}

TEST_F(ParticleSeeding, FountainDrawsThreeVelocitiesThenTheFade) {
  ParticleField field;
  ASSERT_TRUE(field.allocate(2));
  // A position left from earlier use must be overwritten, as a fountain particle starts at the
  // origin.
  field.particles()[0].position = {9, 9, 9};
  ASSERT_TRUE(field.initFountain(0.005f, 0.03f, 0.005f, 100));
  const Particle& p = field.particles()[0];
  EXPECT_EQ(p.position, (std::array<float, 3>{0, 0, 0}));
  // Each particle takes four draws, so particle 0 uses draws 0 to 3 and particle 1 uses 4 to 7.
  // The x and z velocities are centred on zero, here within 0.0025 either way, while y runs from 0
  // up to 0.03.
  EXPECT_FLOAT_EQ(p.velocity[0], unit(41) * 0.005f - 0.0025f);
  EXPECT_FLOAT_EQ(p.velocity[1], unit(18467) * 0.03f);
  EXPECT_FLOAT_EQ(p.velocity[2], unit(6334) * 0.005f - 0.0025f);
  EXPECT_FLOAT_EQ(p.life, 0.8f);
  EXPECT_FLOAT_EQ(p.fade, 0.8f / 1);  // 26500 mod 100 = 0
  EXPECT_FLOAT_EQ(field.particles()[1].velocity[0], unit(19169) * 0.005f - 0.0025f);
  EXPECT_FLOAT_EQ(field.particles()[1].fade, 0.8f / 59);  // 29358 mod 100 = 58
}

TEST_F(ParticleSeeding, ScatterDrawsValueThenSignPerAxis) {
  ParticleField field;
  ASSERT_TRUE(field.allocate(1));
  ASSERT_TRUE(field.initScatter(300, 5.0f, 0.0f, 100));
  const Particle& p = field.particles()[0];
  EXPECT_FLOAT_EQ(p.position[0], unit(41) * 5);      // sign 18467: +
  EXPECT_FLOAT_EQ(p.position[1], unit(6334) * 5);    // sign 26500: +
  EXPECT_FLOAT_EQ(p.position[2], -unit(19169) * 5);  // sign 15724: -
  EXPECT_FLOAT_EQ(p.life, 1.0f);
  // The seventh draw, after three value and sign pairs, sets the fade. The modulus is 300 - 100 =
  // 200, and 11478 mod 200 = 78, so the fade is 1/179.
  EXPECT_FLOAT_EQ(p.fade, 1.0f / (101 + 11478 % 200));

  // Spread from 1 to 3: the sign draw 16384 is the first that gives +.
  RandomSource random;
  random.reset(1);
  ParticleField banded;
  ASSERT_TRUE(banded.allocate(1));
  ASSERT_TRUE(banded.initScatter(10, 3.0f, 1.0f, 5, random));
  // The value draw picks a distance between the inner bound 1 and the outer bound 3: 41 / 32767 *
  // 2 + 1, about 1.0025. The sign draw 18467 is above 16384, so it stays positive.
  EXPECT_FLOAT_EQ(banded.particles()[0].position[0], unit(41) * 2 + 1);
}

TEST_F(ParticleSeeding, SwirlDrawsRadiusAngleSpeedsAndFade) {
  ParticleField field;
  ASSERT_TRUE(field.allocate(1));
  ASSERT_TRUE(field.initSwirl(0.01f, 5.0f, 0.0314f, 5000));
  const Particle& p = field.particles()[0];
  EXPECT_FLOAT_EQ(p.radius, 0.01f + unit(41) * 4.99f);
  EXPECT_FLOAT_EQ(p.angle, unit(18467) * 6.28f - 3.14f);
  EXPECT_EQ(p.startAngle, p.angle);
  EXPECT_FLOAT_EQ(p.angularSpeed, unit(6334) * 0.0314f - 0.0157f);
  EXPECT_FLOAT_EQ(p.radialSpeed, unit(26500) * 0.01f);
  // The modulus is a quarter of the last argument, 5000 / 4 = 1250. The fifth draw leaves 19169
  // mod 1250 = 419, so the fade is 1/420.
  EXPECT_FLOAT_EQ(p.fade, 1.0f / (19169 % 1250 + 1));
  EXPECT_EQ(p.position[2], 0.0f);
}

TEST_F(ParticleSeeding, SystemsShareOneSequenceInSeedingOrder) {
  ParticleField first, second;
  ASSERT_TRUE(first.allocate(1));
  ASSERT_TRUE(second.allocate(1));
  ASSERT_TRUE(first.initFountain(1, 1, 1, 100));   // four draws
  ASSERT_TRUE(second.initFountain(1, 1, 1, 100));  // the next four
  // The second field continues at draw 4, so its y velocity comes from draw 5, which is 15724. A
  // restarted sequence would give 18467 here.
  EXPECT_FLOAT_EQ(second.particles()[0].velocity[1], unit(15724));
}

TEST_F(ParticleSeeding, ArgumentsThatWouldDivideByZeroAreRefused) {
  ParticleField field;
  ASSERT_TRUE(field.allocate(3));
  ASSERT_TRUE(field.initFountain(1, 1, 1, 10));
  // This is a copy, so it keeps the values for comparison even if a refused call were to change
  // the field.
  const std::vector<Particle> before = field.particles();
  const std::uint32_t state = RandomSource::shared().state();
  // Here the modulus would be 100 - 100 = 0. A refusal has to come before the first draw and the
  // first write, which the state and particle comparisons below confirm.
  EXPECT_FALSE(field.initScatter(100, 1, 0, 100));
  // Integer division makes 3 / 4 zero, so 3 is refused just like 0. The value 4 at the end of the
  // test is the smallest accepted, with a modulus of 1.
  EXPECT_FALSE(field.initSwirl(0, 1, 1, 3));
  EXPECT_FALSE(field.initSwirl(0, 1, 1, 0));
  EXPECT_FALSE(field.initFountain(1, 1, 1, 0));
  EXPECT_EQ(RandomSource::shared().state(), state);
  ASSERT_EQ(field.particles().size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(field.particles()[i].velocity, before[i].velocity);
    EXPECT_EQ(field.particles()[i].fade, before[i].fade);
  }
  EXPECT_TRUE(field.initSwirl(0, 1, 1, 4));
}

// One particle under repeated updates, as "life/fade" after each step.
template <typename Step>
std::vector<std::pair<float, float>> run(Particle p, int steps, Step step) {
  // Step is a pointer to a member function, so the caller chooses the update. Entry 0 of the
  // result is the state after the first step, not the starting state.
  ParticleField field;
  field.allocate(1);
  field.particles()[0] = p;
  std::vector<std::pair<float, float>> out;
  for (int i = 0; i < steps; ++i) {
    (field.*step)();
    out.emplace_back(field.particles()[0].life, field.particles()[0].fade);
  }
  return out;
}

TEST(ParticleUpdates, TwinkleBouncesOnlyBeyondTheBounds) {
  struct Case {
    float life;
    float fade;
    std::vector<std::pair<float, float>> expected;
  };
  // Each step subtracts fade from life, and a life already out of bounds first turns the sign of
  // fade. In the first case 0.1 is still inside and drops to 0.05; the next step turns fade to
  // -0.05 and life climbs back to 0.1. The second case does the same at the top, from 1.25 back to
  // 1.
  const Case cases[] = {
      {0.1f, 0.05f, {{0.05f, 0.05f}, {0.1f, -0.05f}, {0.15f, -0.05f}}},
      {1.0f, -0.25f, {{1.25f, -0.25f}, {1.0f, 0.25f}, {0.75f, 0.25f}}},
      {0.5f, 0.1f, {{0.4f, 0.1f}, {0.3f, 0.1f}, {0.2f, 0.1f}}},
  };
  for (const Case& c : cases) {
    Particle p;
    p.life = c.life;
    p.fade = c.fade;
    p.position = {1, 2, 3};
    const auto got = run(p, 3, &ParticleField::updateTwinkle);
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_FLOAT_EQ(got[i].first, c.expected[i].first) << c.life << " step " << i;
      EXPECT_FLOAT_EQ(got[i].second, c.expected[i].second) << c.life << " step " << i;
    }
  }
}

TEST(ParticleUpdates, SwirlCirclesWithTheOldRadiusAndFlipsAtTheBounds) {
  ParticleField field;
  field.allocate(1);
  Particle& p = field.particles()[0];
  p.life = 0.15f;
  p.fade = 0.1f;
  p.angle = 0.5f;
  p.angularSpeed = 0.25f;
  p.radius = 2.0f;
  p.radialSpeed = 0.5f;
  field.updateSwirl();
  // The angle advances first, from 0.5 to 0.75, but the position uses the radius from before the
  // step: 0.2 is a tenth of 2.0, not of the new 2.5.
  EXPECT_FLOAT_EQ(p.position[0], std::cos(0.75f) * 0.2f);
  EXPECT_FLOAT_EQ(p.position[1], std::sin(0.75f) * 0.2f);
  EXPECT_FLOAT_EQ(p.radius, 2.5f);
  EXPECT_FLOAT_EQ(p.life, 0.05f);
  field.updateSwirl();  // below 0.1: flip, nothing moves
  // The flip puts life on the bound itself. Subtracting the turned fade from 0.05 would give 0.15
  // instead, which is how twinkle behaves.
  EXPECT_FLOAT_EQ(p.life, 0.1f);
  EXPECT_FLOAT_EQ(p.fade, -0.1f);
  EXPECT_FLOAT_EQ(p.radialSpeed, -0.5f);
  EXPECT_FLOAT_EQ(p.angle, 0.75f);
  field.updateSwirl();
  // With both signs turned, the radius shrinks from 2.5 to 2.0 while life rises from 0.1 to 0.2.
  EXPECT_FLOAT_EQ(p.radius, 2.0f);
  EXPECT_FLOAT_EQ(p.life, 0.2f);
}

TEST(ParticleUpdates, FountainRestartsAtLifeZeroOnTheSamePath) {
  ParticleField field;
  field.allocate(1);
  Particle& p = field.particles()[0];
  p.life = 0.8f;
  p.fade = 0.4f;
  p.velocity = {1, 2, 3};
  const std::vector<std::array<float, 3>> positions = {{1, 2, 3}, {2, 4, 6}, {0, 0, 0}, {1, 2, 3},
                                                       {2, 4, 6}, {3, 6, 9}, {0, 0, 0}};
  // A step that finds life at zero or below only restarts: position back to the origin, life to 1,
  // no movement. The first path has two moves because life begins at 0.8; later ones have three,
  // as 1 - 3 * 0.4 = -0.2. Velocity is kept, so the path repeats.
  const std::vector<float> lives = {0.4f, 0.0f, 1.0f, 0.6f, 0.2f, -0.2f, 1.0f};
  for (std::size_t i = 0; i < positions.size(); ++i) {
    field.updateFountain();
    EXPECT_EQ(p.position, positions[i]) << "step " << i;
    EXPECT_NEAR(p.life, lives[i], 1e-6f) << "step " << i;
  }
  EXPECT_EQ(p.fade, 0.4f);
}

TEST(ParticleMatrix, IsAAtPlusUUt) {
  // Scale 2 about the origin: A At = diag(4, 4, 4, 0), u = (2, 0, 0, 1).
  const std::array<float, 16> scale = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
  // Adding u times its transpose puts 2 * 2 = 4 on top of the first 4, giving 8, then 2 at indices
  // 3 and 12, and 1 at index 15.
  const std::array<float, 16> expected = {8, 0, 0, 2, 0, 4, 0, 0, 0, 0, 4, 0, 2, 0, 0, 1};
  EXPECT_EQ(particleMatrix(scale, {1, 0, 0}), expected);
}

TEST(ParticleMatrix, SquareFacesTheViewerAtTheEyePosition) {
  // A rotation of 90 degrees about y, then a translation (column-major).
  const std::array<float, 16> m = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0.5f, -1, -4, 1};
  const std::array<float, 3> p = {1, 2, 3};
  const std::array<float, 3> t = {3.5f, 1, -5};  // m x (p, 1)
  const std::array<float, 16> r = particleMatrix(m, p);
  for (const auto& v : {std::array<float, 3>{0, 0, 0}, {0.1f, 0, 0}, {0, -0.2f, 0}}) {
    float out[4];
    for (int row = 0; row < 4; ++row) {
      // The matrix is column-major, so a row's entries lie four apart, and the corner v enters
      // with w = 1.
      out[row] = r[row] * v[0] + r[4 + row] * v[1] + r[8 + row] * v[2] + r[12 + row];
    }
    const float dot = t[0] * v[0] + t[1] * v[1] + t[2] * v[2];
    for (int i = 0; i < 3; ++i) {
      // For a rotation, A times its transpose is the identity, so the product is (v + t * (1 +
      // dot), 1 + dot). Dividing by w leaves t plus v shrunk by 1 + dot. For v = (0.1, 0, 0), dot
      // is 0.35 and the offset about 0.074.
      EXPECT_NEAR(out[i] / out[3], t[i] + v[i] / (1 + dot), 1e-5f);
    }
  }
}

}  // namespace
}  // namespace korvo::render
