/*
 * Draws pseudo-random numbers, seeds particles with them, ages and moves the particles step by
 * step, and works out where each one's square lies in eye space. A field is allocated first, then
 * seeded by one init method and stepped by the update that uses the same members. Seedings share
 * one random sequence by default, so the number and order of draws in one changes whatever is
 * seeded after it.
 */
#include "client/render/particle_field.h"

#include <cmath>
#include <new>

namespace korvo::render {

namespace {

constexpr std::uint32_t kMultiplier = 214013;
constexpr std::uint32_t kIncrement = 2531011;
constexpr std::uint32_t kRandomMax = 32767;
constexpr std::uint32_t kPositiveFrom = 16384;  // draws above 16383.5 give +
constexpr float kLowLife = 0.1f;
constexpr float kFullLife = 1.0f;
constexpr float kFountainLife = 0.8f;
constexpr float kTurn = 6.28f;
constexpr float kHalfTurn = 3.14f;
constexpr float kRadialSpread = 0.01f;
constexpr float kDrawnRadius = 0.1f;
constexpr std::uint32_t kSwirlLifeDivisor = 4;

// Flips the direction of a bouncing particle at either end of its life.
bool bounce(Particle& p) {
  // The clamp matters because callers take no life step on a bounce: left at 0.07, life would
  // still be below 0.1 next time and the fade would flip back and forth forever. At exactly 0.1
  // the strict test lets it climb.
  if (p.life < kLowLife) {
    p.fade = -p.fade;
    p.life = kLowLife;
    return true;
  }
  if (p.life > kFullLife) {
    p.fade = -p.fade;
    p.life = kFullLife;
    return true;
  }
  return false;
}

}  // namespace

RandomSource& RandomSource::shared() {
  static RandomSource instance;
  return instance;
}

std::uint32_t RandomSource::next() {
  m_state = m_state * kMultiplier + kIncrement;  // wraps modulo 2^32
  // The low bits of such a generator repeat with short periods, so they are dropped. State 1
  // becomes 2745024, giving 41 as the first draw.
  return (m_state >> 16) & kRandomMax;
}

float RandomSource::unit() { return static_cast<float>(next()) / static_cast<float>(kRandomMax); }

bool ParticleField::allocate(std::uint32_t count) {
  try {
    m_particles.assign(count, Particle{});
  } catch (const std::bad_alloc&) {
    // A failed assign may leave the old particles in place; this makes count() 0.
    m_particles = {};
    return false;
  }
  return true;
}

bool ParticleField::initScatter(std::uint32_t maxLife, float maxSpread, float minSpread,
                                std::uint32_t minLife, RandomSource& random) {
  if (maxLife == minLife) return false;
  const std::uint32_t lifeSpan = maxLife - minLife;
  for (Particle& p : m_particles) {
    for (float& coordinate : p.position) {
      const float value = random.unit() * (maxSpread - minSpread) + minSpread;
      coordinate = random.next() >= kPositiveFrom ? value : -value;
    }
    p.life = kFullLife;
    // With minLife 10 and maxLife 30 the divisor runs from 11 to 30.
    p.fade = 1.0f / static_cast<float>(minLife + 1 + random.next() % lifeSpan);
  }
  return true;
}

bool ParticleField::initSwirl(float minRadius, float maxRadius, float angularSpread, std::uint32_t lifeRange,
                              RandomSource& random) {
  const std::uint32_t fadeSpan = lifeRange / kSwirlLifeDivisor;
  if (fadeSpan == 0) return false;
  for (Particle& p : m_particles) {
    // Only z is set here; x and y follow from angle and radius at the first updateSwirl().
    p.position[2] = 0;
    p.radius = minRadius + random.unit() * (maxRadius - minRadius);
    p.angle = random.unit() * kTurn - kHalfTurn;
    p.startAngle = p.angle;
    p.angularSpeed = random.unit() * angularSpread - angularSpread * 0.5f;
    p.radialSpeed = random.unit() * kRadialSpread;
    p.life = kFullLife;
    p.fade = 1.0f / static_cast<float>(random.next() % fadeSpan + 1);
  }
  return true;
}

bool ParticleField::initFountain(float spreadX, float riseY, float spreadZ, std::uint32_t lifeRange,
                                 RandomSource& random) {
  if (lifeRange == 0) return false;
  for (Particle& p : m_particles) {
    p.position = {0, 0, 0};
    p.velocity[0] = random.unit() * spreadX - spreadX * 0.5f;
    p.velocity[1] = random.unit() * riseY;
    p.velocity[2] = random.unit() * spreadZ - spreadZ * 0.5f;
    p.life = kFountainLife;
    // A divisor of 20 gives fade 0.04: about 20 updates for the first flight, but about 25 after a
    // restart, which begins at life 1.
    p.fade = kFountainLife / static_cast<float>(random.next() % lifeRange + 1);
  }
  return true;
}

void ParticleField::updateTwinkle() {
  for (Particle& p : m_particles) {
    if (!bounce(p)) p.life -= p.fade;
  }
}

void ParticleField::updateSwirl() {
  for (Particle& p : m_particles) {
    if (bounce(p)) {
      // Reversed together with the fade, so the radius drifts back while life returns.
      p.radialSpeed = -p.radialSpeed;
      continue;
    }
    p.angle += p.angularSpeed;
    p.position[0] = std::cos(p.angle) * p.radius * kDrawnRadius;
    p.position[1] = std::sin(p.angle) * p.radius * kDrawnRadius;
    p.radius += p.radialSpeed;
    p.life -= p.fade;
  }
}

void ParticleField::updateFountain() {
  for (Particle& p : m_particles) {
    if (p.life <= 0) {
      // Back to the origin, keeping velocity and fade: the same path again.
      p.life = kFullLife;
      p.position = {0, 0, 0};
      continue;
    }
    for (int i = 0; i < 3; ++i) p.position[i] += p.velocity[i];
    p.life -= p.fade;
  }
}

std::array<float, 16> particleMatrix(const std::array<float, 16>& m, const std::array<float, 3>& p) {
  // Column-major: element (row r, column c) is m[c * 4 + r].
  std::array<float, 4> u{};
  for (int r = 0; r < 3; ++r) {
    u[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
  }
  // Equals the full product's fourth component when m's bottom row is 0, 0, 0, 1.
  u[3] = m[15];
  std::array<float, 16> out{};
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      float sum = u[r] * u[c];
      for (int k = 0; k < 3; ++k) sum += m[k * 4 + r] * m[k * 4 + c];
      out[c * 4 + r] = sum;
    }
  }
  return out;
}

void particleCorners(const std::array<float, 16>& m, const std::array<float, 3>& p, float size, float* out) {
  const std::array<float, 16> r = particleMatrix(m, p);
  constexpr float kSigns[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& sign : kSigns) {
    const float x = sign[0] * size, y = sign[1] * size;
    // The square has z = 0, so the third column is left out. The w written may differ from 1 and
    // must be kept: under an identity m, p = (2, 0, -5) and corner (1, 1) give (7, 1, -15, 3),
    // which is (2.33, 0.33, -5) after the divide.
    for (int row = 0; row < 4; ++row) *out++ = r[row] * x + r[4 + row] * y + r[12 + row];
  }
}

}  // namespace korvo::render
