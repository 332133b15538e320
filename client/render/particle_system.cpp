#include "client/render/particle_system.h"

#include <GL/gl.h>

#include <array>

#include "client/render/drawn_area_gl.h"
#include "client/render/image.h"
#include "client/render/texture.h"

namespace korvo::render {

ParticleSystem::~ParticleSystem() { release(); }

void ParticleSystem::release() {
  m_field.clear();
  if (m_listMade) {
    glDeleteLists(m_quadList, 1);
    m_listMade = false;
  }
  if (m_textureMade) {
    deleteTexture(m_texture);
    m_textureMade = false;
  }
}

bool ParticleSystem::create(std::uint32_t count, float size) {
  release();
  if (!m_field.allocate(count)) return false;
  m_size = size;
  m_quadList = glGenLists(1);
  glNewList(m_quadList, GL_COMPILE);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex3f(-size, -size, 0);
  glTexCoord2f(1, 0);
  glVertex3f(size, -size, 0);
  glTexCoord2f(1, 1);
  glVertex3f(size, size, 0);
  glTexCoord2f(0, 1);
  glVertex3f(-size, size, 0);
  glEnd();
  glEndList();
  m_listMade = true;
  return true;
}

LoadResult ParticleSystem::readTexture(const std::string& path) {
  if (m_textureMade) {
    deleteTexture(m_texture);
    m_textureMade = false;
  }
  Image sprite;
  if (LoadResult r = sprite.readTga(path); !r) return r;
  createTexture(sprite, m_texture);
  m_textureMade = true;
  return LoadResult::success();
}

void ParticleSystem::bindTexture() const { glBindTexture(GL_TEXTURE_2D, m_texture); }

// All squares in one draw: their corners are taken into eye space here with
// each particle's own matrix and drawn under the identity modelview, which
// puts them where loading that matrix for each square would, without a
// matrix load, a colour and a list call per particle.
void ParticleSystem::draw(float red, float green, float blue) const {
  const std::vector<Particle>& particles = m_field.particles();
  if (particles.empty()) return;
  std::array<float, 16> modelview{};
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
  m_corners.resize(particles.size() * kCornerFloats);
  m_colours.resize(particles.size() * kCornerFloats);
  if (m_texCoords.size() != particles.size() * kCornerTexFloats) {
    constexpr float kSquareTex[kCornerTexFloats] = {0, 0, 1, 0, 1, 1, 0, 1};
    m_texCoords.resize(particles.size() * kCornerTexFloats);
    for (size_t i = 0; i < m_texCoords.size(); ++i) m_texCoords[i] = kSquareTex[i % kCornerTexFloats];
  }
  for (size_t i = 0; i < particles.size(); ++i) {
    const Particle& p = particles[i];
    particleCorners(modelview, p.position, m_size, &m_corners[i * kCornerFloats]);
    const float colour[4] = {red * p.life, green * p.life, blue * p.life, p.life};
    for (size_t k = 0; k < kCornerFloats; ++k) m_colours[i * kCornerFloats + k] = colour[k % 4];
  }
  glLoadIdentity();
  noteDrawnShapes(m_corners, 4);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(4, GL_FLOAT, 0, m_corners.data());
  glColorPointer(4, GL_FLOAT, 0, m_colours.data());
  glTexCoordPointer(2, GL_FLOAT, 0, m_texCoords.data());
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(particles.size() * 4));
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  // The current colour ends as the last square's, as drawing them one by one leaves it.
  glColor4fv(&m_colours[m_colours.size() - 4]);
  glLoadMatrixf(modelview.data());
}

}  // namespace korvo::render
