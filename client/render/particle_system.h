#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/render/load_result.h"
#include "client/render/particle_field.h"

namespace korvo::render {

// A light effect: particles (seeded and updated by ParticleField), one
// square display list and one sprite texture; the squares are drawn together
// from arrays. The caller sets the state for
// drawing: a transparent pass, the blend function, texturing and bindTexture.
class ParticleSystem {
 public:
  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem&) = delete;
  ParticleSystem& operator=(const ParticleSystem&) = delete;
  ~ParticleSystem();

  // Releases everything, then makes `count` particles drawn as squares of
  // half side `size`. False only when the particles cannot be allocated.
  bool create(std::uint32_t count, float size);
  // Replaces the sprite with the TGA picture at `path`; a failure holds the
  // reason.
  LoadResult readTexture(const std::string& path);
  void bindTexture() const;

  bool initScatter(std::uint32_t maxLife, float maxSpread, float minSpread, std::uint32_t minLife) {
    return m_field.initScatter(maxLife, maxSpread, minSpread, minLife);
  }
  bool initSwirl(float minRadius, float maxRadius, float angularSpread, std::uint32_t lifeRange) {
    return m_field.initSwirl(minRadius, maxRadius, angularSpread, lifeRange);
  }
  bool initFountain(float spreadX, float riseY, float spreadZ, std::uint32_t lifeRange) {
    return m_field.initFountain(spreadX, riseY, spreadZ, lifeRange);
  }
  void updateTwinkle() { m_field.updateTwinkle(); }
  void updateSwirl() { m_field.updateSwirl(); }
  void updateFountain() { m_field.updateFountain(); }

  // Draws every particle facing the viewer, coloured (r, g, b) x life with
  // alpha life; the modelview matrix is the caller's again afterwards.
  void draw(float red, float green, float blue) const;

  // Frees the particles, the list and the texture.
  void release();

  std::uint32_t count() const { return m_field.count(); }
  float size() const { return m_size; }
  ParticleField& field() { return m_field; }
  const ParticleField& field() const { return m_field; }
  bool textureMade() const { return m_textureMade; }
  bool listMade() const { return m_listMade; }

 private:
  static constexpr size_t kCornerFloats = 16;    // four corners, x y z w or r g b a
  static constexpr size_t kCornerTexFloats = 8;  // four corners, s t
  ParticleField m_field;
  float m_size = 0;
  // The arrays of the last draw, kept so that drawing allocates nothing.
  mutable std::vector<float> m_corners;
  mutable std::vector<float> m_colours;
  mutable std::vector<float> m_texCoords;
  unsigned int m_texture = 0;
  unsigned int m_quadList = 0;
  bool m_textureMade = false;
  bool m_listMade = false;
};

}  // namespace korvo::render
