#pragma once
// Every GL object the renderer makes goes through here, so the frame statistics can tell how
// many were created (a steady frame must create none) and shutdown can free them all.
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontend/render/DrawRecord.h"

namespace frontend {

class GlObjects {
public:
    GlObjects() = default;
    ~GlObjects();  // frees everything still held: the context must be current
    GlObjects(const GlObjects&) = delete;
    GlObjects& operator=(const GlObjects&) = delete;

    GLuint buffer();
    GLuint vertexArray();
    GLuint texture();
    GLuint framebuffer();
    GLuint renderbuffer();
    GLuint program();  // linked later by the caller; shaders are made and freed by Shader
    // A vertex array over a buffer of its own holding `count` points of `components` floats
    // each, as attribute 0: a pass's fixed grid or dome, never changed after.
    GLuint fixedPoints(const float* points, std::size_t count, int components);
    void deleteTexture(GLuint name);

    std::int64_t createdTotal() const { return created_; }
    // Every renderer of the process together, for tests that only see the window from outside.
    static std::int64_t createdInProcess();
    // The program and state combinations drawn with: every pass tells it before each draw.
    DrawRecord& draws() { return draws_; }
    const DrawRecord& draws() const { return draws_; }

private:
    GLuint kept(GLuint name, std::vector<GLuint>& into);  // counted, and freed at the end

    std::vector<GLuint> buffers_;
    std::vector<GLuint> arrays_;
    std::vector<GLuint> textures_;
    std::vector<GLuint> framebuffers_;
    std::vector<GLuint> renderbuffers_;
    std::vector<GLuint> programs_;
    std::int64_t created_ = 0;
    DrawRecord draws_;
};

}  // namespace frontend
