#pragma once
// The framebuffer the 3D scene is drawn into when it runs below the window's resolution; its
// picture is then stretched over the game area before the user interface goes on top. The GL
// names are made once; only their storage follows the size. Needs a current GL context.
#include <epoxy/gl.h>

namespace frontend {

class GlObjects;

class SceneTarget {
public:
    void init(GlObjects& gl);
    // Binds the target for drawing at width x height pixels, resizing its storage if needed.
    void bind(int width, int height);
    // Stretches the picture into the rectangle (x, y, width, height) of `framebuffer`, and
    // leaves that framebuffer bound.
    void resolveInto(GLuint framebuffer, GLint x, GLint y, GLsizei width, GLsizei height) const;

private:
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace frontend
