#include "client/render/particle_system.h"

#include <GL/gl.h>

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

bool ParticleSystem::loadTexture(const std::string& path) { return readTexture(path).ok; }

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

void ParticleSystem::draw(float red, float green, float blue) const {
  std::array<float, 16> modelview{};
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
  for (const Particle& p : m_field.particles()) {
    glLoadMatrixf(particleMatrix(modelview, p.position).data());
    glColor4f(red * p.life, green * p.life, blue * p.life, p.life);
    glCallList(m_quadList);
  }
  glLoadMatrixf(modelview.data());
}

}  // namespace korvo::render
