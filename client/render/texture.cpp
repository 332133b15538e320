/*
 * Manages mipmapped OpenGL textures by name. createTexture leaves its texture bound, and
 * setTextureDetail changes whichever 2D texture is bound, so the intended one must be bound first.
 * A current context is needed throughout.
 */
#include "client/render/texture.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace korvo::render {

void createTexture(const Image& image, unsigned int& name) {
  GLuint made = 0;
  glGenTextures(1, &made);
  name = made;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBindTexture(GL_TEXTURE_2D, made);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  // The minifying filter samples mipmaps, so the texture is incomplete until every level exists;
  // GLU builds them all from the one image.
  gluBuild2DMipmaps(GL_TEXTURE_2D, 4, static_cast<GLint>(image.width()), static_cast<GLint>(image.height()),
                    GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
}

void setTextureDetail(Detail detail) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  detail == Detail::Low ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
}

void deleteTexture(unsigned int& name) {
  const GLuint doomed = name;
  glDeleteTextures(1, &doomed);
  name = 0;
}

}  // namespace korvo::render
