#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace korvo::render {

// The process's pseudo-random integers 0 to 32767: state x 214013 + 2531011
// modulo 2^32, bits 16 to 30 of the new state, first state 1. Every particle
// system draws from the one shared instance, so every run looks the same.
class RandomSource {
 public:
  static RandomSource& shared();

  std::uint32_t next();
  // next() / 32767, from 0 to 1.
  float unit();

  void reset(std::uint32_t state = 1) { m_state = state; }
  std::uint32_t state() const { return m_state; }

 private:
  std::uint32_t m_state = 1;
};

struct Particle {
  float fade = 0;                   // taken from life at each update
  float life = 0;                   // scales the colour and is the alpha
  std::array<float, 3> velocity{};  // fountain: added to the position
  std::array<float, 3> position{};  // relative to the modelview at draw time
  float angle = 0;                  // swirl: current angle, radians
  float startAngle = 0;             // swirl: angle at seeding
  float angularSpeed = 0;           // swirl: radians per update
  float radius = 0;                 // swirl: drawn at radius x 0.1
  float radialSpeed = 0;            // swirl: added to the radius per update
};

// The particles of one system and their seeding and update rules, apart from
// any drawing. Seedings refuse (returning false, changing nothing and drawing
// no random number) arguments that would divide by zero.
class ParticleField {
 public:
  // Replaces the particles with `count` new ones; false if that cannot be allocated.
  bool allocate(std::uint32_t count);
  void clear() { m_particles = {}; }

  // Stars: each coordinate +-(minSpread to maxSpread), fades 1 / (minLife + 1
  // to maxLife). Refused when maxLife equals minLife.
  bool initScatter(std::uint32_t maxLife, float maxSpread, float minSpread, std::uint32_t minLife,
                   RandomSource& random = RandomSource::shared());
  // Swirl: radii from minRadius to maxRadius, angular speeds within
  // +-angularSpread / 2. Refused when lifeRange is below 4.
  bool initSwirl(float minRadius, float maxRadius, float angularSpread, std::uint32_t lifeRange,
                 RandomSource& random = RandomSource::shared());
  // Fountain: velocities within +-spread / 2 sideways and 0 to riseY upward.
  // Refused when lifeRange is 0.
  bool initFountain(float spreadX, float riseY, float spreadZ, std::uint32_t lifeRange,
                    RandomSource& random = RandomSource::shared());

  // Life bounces between 0.1 and 1; positions stay.
  void updateTwinkle();
  // Orbit about the origin in the z = 0 plane, life bouncing between 0.1 and 1.
  void updateSwirl();
  // Straight paths from the origin, restarted when life runs out.
  void updateFountain();

  std::uint32_t count() const { return static_cast<std::uint32_t>(m_particles.size()); }
  std::vector<Particle>& particles() { return m_particles; }
  const std::vector<Particle>& particles() const { return m_particles; }

 private:
  std::vector<Particle> m_particles;
};

// The matrix loaded for a particle at `p` under the column-major modelview
// `m`: R = A x At + u x ut, A the first three columns of m, u the eye-space
// position (m x (p, 1)) with m's last element as fourth component. The
// particle's square then faces the viewer, centred on the particle.
std::array<float, 16> particleMatrix(const std::array<float, 16>& m, const std::array<float, 3>& p);

// The four corners of the square of half side `size` at `p`, (-s, -s),
// (s, -s), (s, s), (-s, s) in that order, taken through particleMatrix(m, p)
// into eye space: 16 floats, x y z w per corner, for drawing every square
// of a system in one call under the identity modelview.
void particleCorners(const std::array<float, 16>& m, const std::array<float, 3>& p, float size, float* out);

}  // namespace korvo::render
