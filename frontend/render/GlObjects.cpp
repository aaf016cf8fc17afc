/*
 * Hands out GL names and remembers them by kind. Each creating method ends in kept(), which stores
 * the name for the destructor and raises two counts, one for this object and one for the process.
 * Deleting lowers neither, so they tell how many objects were ever made, not how many are alive.
 */
#include "frontend/render/GlObjects.h"

#include <algorithm>
#include <atomic>

namespace frontend {
namespace {
// Relaxed order is enough: the number publishes no other data between threads.
std::atomic<std::int64_t> createdInAllRenderers{0};
}

std::int64_t GlObjects::createdInProcess() { return createdInAllRenderers.load(std::memory_order_relaxed); }

// An instance that holds nothing makes no GL call here. Programs go one by one because GL has no
// batch call for them.
GlObjects::~GlObjects() {
    if (!buffers_.empty()) glDeleteBuffers(static_cast<GLsizei>(buffers_.size()), buffers_.data());
    if (!arrays_.empty()) glDeleteVertexArrays(static_cast<GLsizei>(arrays_.size()), arrays_.data());
    if (!textures_.empty()) glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    if (!framebuffers_.empty()) glDeleteFramebuffers(static_cast<GLsizei>(framebuffers_.size()), framebuffers_.data());
    if (!renderbuffers_.empty())
        glDeleteRenderbuffers(static_cast<GLsizei>(renderbuffers_.size()), renderbuffers_.data());
    for (GLuint p : programs_) glDeleteProgram(p);
}

GLuint GlObjects::kept(GLuint name, std::vector<GLuint>& into) {
    into.push_back(name);
    ++created_;
    createdInAllRenderers.fetch_add(1, std::memory_order_relaxed);
    return name;
}

namespace {
// Turns the glGen* calls, which fill an array, into one returned name.
GLuint generated(void (*generate)(GLsizei, GLuint*)) {
    GLuint name = 0;
    generate(1, &name);
    return name;
}
}  // namespace

GLuint GlObjects::buffer() { return kept(generated(glGenBuffers), buffers_); }
GLuint GlObjects::vertexArray() { return kept(generated(glGenVertexArrays), arrays_); }
GLuint GlObjects::texture() { return kept(generated(glGenTextures), textures_); }
GLuint GlObjects::framebuffer() { return kept(generated(glGenFramebuffers), framebuffers_); }
GLuint GlObjects::renderbuffer() { return kept(generated(glGenRenderbuffers), renderbuffers_); }

GLuint GlObjects::program() { return kept(glCreateProgram(), programs_); }

void GlObjects::deleteTexture(GLuint name) {
    auto it = std::find(textures_.begin(), textures_.end(), name);
    // A name not held here is left alone. A held one leaves the list, or the destructor would
    // delete it again, perhaps after GL had reused the name.
    if (it == textures_.end()) return;
    textures_.erase(it);
    glDeleteTextures(1, &name);
}

GLuint GlObjects::fixedPoints(const float* points, std::size_t count, int components) {
    const GLuint array = vertexArray();
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer());
    // With 2 components the stride is 8 bytes, so 4 points fill 32.
    const auto stride = static_cast<GLsizei>(static_cast<std::size_t>(components) * sizeof(float));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * static_cast<std::size_t>(stride)), points,
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Records the buffer bound to GL_ARRAY_BUFFER in the bound vertex array, so both must be bound
    // before this.
    glVertexAttribPointer(0, components, GL_FLOAT, GL_FALSE, stride, nullptr);
    glBindVertexArray(0);
    return array;
}

}  // namespace frontend
