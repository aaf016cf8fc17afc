#include "frontend/render/GlObjects.h"

#include <algorithm>
#include <atomic>

namespace frontend {
namespace {
std::atomic<std::int64_t> createdInAllRenderers{0};
}

std::int64_t GlObjects::createdInProcess() { return createdInAllRenderers.load(std::memory_order_relaxed); }

GlObjects::~GlObjects() {
    if (!buffers_.empty()) glDeleteBuffers(static_cast<GLsizei>(buffers_.size()), buffers_.data());
    if (!arrays_.empty()) glDeleteVertexArrays(static_cast<GLsizei>(arrays_.size()), arrays_.data());
    if (!textures_.empty()) glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    if (!framebuffers_.empty()) glDeleteFramebuffers(static_cast<GLsizei>(framebuffers_.size()), framebuffers_.data());
    if (!renderbuffers_.empty())
        glDeleteRenderbuffers(static_cast<GLsizei>(renderbuffers_.size()), renderbuffers_.data());
    for (GLuint p : programs_) glDeleteProgram(p);
}

void GlObjects::noteCreated() {
    ++created_;
    createdInAllRenderers.fetch_add(1, std::memory_order_relaxed);
}

GLuint GlObjects::buffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    buffers_.push_back(name);
    noteCreated();
    return name;
}

GLuint GlObjects::vertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    arrays_.push_back(name);
    noteCreated();
    return name;
}

GLuint GlObjects::texture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    textures_.push_back(name);
    noteCreated();
    return name;
}

GLuint GlObjects::framebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    framebuffers_.push_back(name);
    noteCreated();
    return name;
}

GLuint GlObjects::renderbuffer() {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    renderbuffers_.push_back(name);
    noteCreated();
    return name;
}

GLuint GlObjects::program() {
    const GLuint name = glCreateProgram();
    programs_.push_back(name);
    noteCreated();
    return name;
}

void GlObjects::deleteTexture(GLuint name) {
    auto it = std::find(textures_.begin(), textures_.end(), name);
    if (it == textures_.end()) return;
    textures_.erase(it);
    glDeleteTextures(1, &name);
}

}  // namespace frontend
