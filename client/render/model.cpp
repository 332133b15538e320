#include "client/render/model.h"

#include <GL/gl.h>

#include "client/render/image.h"
#include "client/render/model_parser.h"
#include "client/render/paths.h"
#include "client/render/texture.h"

namespace korvo::render {

Model::~Model() {
    clear();
}

bool Model::load(const std::string& path) {
    return read(path).ok;
}

LoadResult Model::read(const std::string& path) {
    clear();
    LoadResult r = read3dsFile(path, m_data);
    if (r) r = makeTextures(assetFolder(path));
    if (!r) clear();
    return r;
}

// Map names are joined to the model's folder rather than entering it, so the
// working directory never changes.
LoadResult Model::makeTextures(const std::string& folder) {
    for (Material& m : m_data.materials) {
        if (!m.hasTextureMap) continue;
        if (m.textureMade) {
            deleteTexture(m.texture);
            m.textureMade = false;
        }
        if (m.textureFile.empty()) {
            return LoadResult::failure("material \"" + m.name + "\" has an empty map file name");
        }
        Image image;
        if (LoadResult r = image.readTga(resolveInFolder(folder, m.textureFile)); !r) return r;
        createTexture(image, m.texture);
        m.textureMade = true;
    }
    return LoadResult::success();
}

void Model::clear() {
    for (Material& m : m_data.materials) {
        if (m.textureMade) {
            deleteTexture(m.texture);
            m.textureMade = false;
        }
    }
    m_data = {};
}

void Model::draw() const {
    if (!m_useColor) glDisable(GL_COLOR_MATERIAL);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    for (const Mesh& mesh : m_data.meshes) {
        for (const FaceGroup& group : mesh.groups) {
            const Material& m = m_data.materials[group.materialIndex];
            // A textured material on a mesh without mapping coordinates is
            // drawn plain rather than from a missing array.
            const bool textured = m.textured() && !mesh.texCoords.empty();
            if (textured) {
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glTexCoordPointer(2, GL_FLOAT, 0, mesh.texCoords.data());
            }
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient.data());
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse.data());
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular.data());
            glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
            if (textured) {
                glEnable(GL_TEXTURE_2D);
                glBindTexture(GL_TEXTURE_2D, m.texture);
            }
            glVertexPointer(3, GL_FLOAT, 0, mesh.vertices.data());
            glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(group.indexCount), GL_UNSIGNED_SHORT,
                           group.indices.data());
            if (textured) glDisable(GL_TEXTURE_2D);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    if (!m_useColor) glEnable(GL_COLOR_MATERIAL);
}

}  // namespace korvo::render
