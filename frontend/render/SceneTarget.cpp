/*
 * Keeps a colour texture and a depth-stencil buffer behind one framebuffer, for drawing the scene
 * small and stretching it afterwards. init comes first, then bind before drawing and resolveInto
 * after it, which copies from the size bind last stored.
 */
#include "frontend/render/SceneTarget.h"

#include "frontend/render/GlObjects.h"

namespace frontend {

void SceneTarget::init(GlObjects& gl) {
    framebuffer_ = gl.framebuffer();
    color_ = gl.texture();
    depth_ = gl.renderbuffer();
}

void SceneTarget::bind(int width, int height) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // The stored size starts at 0 x 0, so the first real bind allocates and attaches; later binds
    // at the same size reuse both.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void SceneTarget::resolveInto(GLuint framebuffer, GLint x, GLint y, GLsizei width, GLsizei height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Only colour is copied: GL rejects linear filtering when a blit includes depth or stencil.
    glBlitFramebuffer(0, 0, width_, height_, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
}

}  // namespace frontend
