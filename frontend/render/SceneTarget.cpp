/*
 * Gives the 3D scene a framebuffer of its own, a colour texture with a depth-stencil renderbuffer,
 * and puts its picture into another framebuffer. The storage may be larger than the picture, so
 * two sizes are kept: the storage's, which only grows, and the picture's, which `bind` records and
 * `sealEdges` and `resolveInto` read. A frame therefore goes `bind`, draw, `sealEdges`,
 * `resolveInto`, with `init` once before all of them.
 */
#include "frontend/render/SceneTarget.h"

#include <algorithm>
#include <string>

#include "frontend/render/GlObjects.h"
#include "frontend/render/Shader.h"
#include "frontend/render/ShaderSources.h"

namespace frontend {

// Keeps a pointer to `gl`, which must outlive this object. The names get their storage and
// attachments at the first `reserve`.
void SceneTarget::init(GlObjects& gl) {
    gl_ = &gl;
    framebuffer_ = gl.framebuffer();
    color_ = gl.texture();
    depth_ = gl.renderbuffer();
}

void SceneTarget::reserve(int width, int height) {
    if (width <= storageWidth_ && height <= storageHeight_) return;
    // Each axis keeps its own maximum: 1280x720 asked for 800x900 becomes 1280x900.
    storageWidth_ = std::max(width, storageWidth_);
    storageHeight_ = std::max(height, storageHeight_);
    ++storageChanges_;
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // New storage drops what was drawn, so growth must come before the frame's drawing.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, storageWidth_, storageHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The stretch reads half a texel past the lower and left edges too, as a blit clamps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, storageWidth_, storageHeight_);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
    // The stretch's program with the storage, so a frame that first draws a lower scale
    // makes no GL object either.
    buildStretch();
}

void SceneTarget::bind(int width, int height) {
    reserve(width, height);
    width_ = width;
    height_ = height;
    // Bound after `reserve`, which puts the former draw framebuffer back.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
}

void SceneTarget::sealEdges() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // Source and destination lie side by side, never overlapping: a picture 800 wide copies column
    // 799 into column 800. A picture as wide as the storage needs no copy, as the texture clamps
    // there.
    if (width_ < storageWidth_)
        glBlitFramebuffer(width_ - 1, 0, width_, height_, width_, 0, width_ + 1, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    if (height_ < storageHeight_) {
        const int right = std::min(width_ + 1, storageWidth_);  // the corner texel too
        glBlitFramebuffer(0, height_ - 1, right, height_, 0, height_, right, height_ + 1, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
}

bool SceneTarget::buildStretch() {
    if (stretch_) return true;
    // A failed build is remembered rather than tried again every frame; a call before `init` is
    // not counted as one.
    if (stretchFailed_ || !gl_) return false;
    std::string error;
    stretch_ = buildProgram(*gl_, shaders::kStretchVertex, shaders::kStretchFragment, &error);
    if (!stretch_) {
        stretchFailed_ = true;
        return false;
    }
    stretchArray_ = gl_->vertexArray();  // core profile draws need a bound array, even an empty one
    origin_ = glGetUniformLocation(stretch_, "uOrigin");
    perPixel_ = glGetUniformLocation(stretch_, "uPerPixel");
    glUseProgram(stretch_);
    glUniform1i(glGetUniformLocation(stretch_, "uScene"), 0);
    glUseProgram(0);
    return true;
}

void SceneTarget::resolveInto(GLuint framebuffer, GLint x, GLint y, GLsizei width, GLsizei height) {
    if (!buildStretch()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glBlitFramebuffer(0, 0, width_, height_, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, width, height);
    // These three stay off afterwards, so later passes must set what they need.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(stretch_);
    glUniform2f(origin_, static_cast<float>(x), static_cast<float>(y));
    // Texture coordinates span the storage, not the picture: 960 texels of a 1920 wide storage
    // over 1920 pixels give 1/3840 per pixel, ending at 0.5.
    glUniform2f(perPixel_, static_cast<float>(width_) / static_cast<float>(width) / static_cast<float>(storageWidth_),
                static_cast<float>(height_) / static_cast<float>(height) / static_cast<float>(storageHeight_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(stretchArray_);
    gl_->draws().drawing();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace frontend
