#pragma once
// The framebuffer the 3D scene is drawn into when it runs below the window's resolution; its
// picture is then stretched over the game area before the user interface goes on top. The GL
// names are made once; the storage is kept at the largest size asked for (the game area at
// full resolution) and a lower scale draws into its corner, so a change of scale allocates
// nothing and the driver clears no new memory in that frame. Needs a current GL context.
#include <epoxy/gl.h>

namespace frontend {

class GlObjects;

class SceneTarget {
public:
    void init(GlObjects& gl);
    // Makes sure the storage holds width x height pixels; grows it (only) when it does not.
    void reserve(int width, int height);
    // Binds the target for drawing width x height pixels in its lower left corner, growing the
    // storage first if they do not fit. Sets the viewport to them.
    void bind(int width, int height);
    // Copies the drawn picture's last column and row one texel beyond it, where the stretch's
    // filter reads half a texel past the edge: the edge then looks as it would in a target of
    // its own size. Call after drawing, before `resolveInto`.
    void sealEdges() const;
    // Stretches the picture last bound into the rectangle (x, y, width, height) of
    // `framebuffer` (within the scissor, if on), and leaves that framebuffer bound, its viewport
    // on the rectangle. With a program of the game's own: llvmpipe builds the code of a
    // stretching blit anew in every process (30 ms), a program's comes from its shader cache.
    void resolveInto(GLuint framebuffer, GLint x, GLint y, GLsizei width, GLsizei height);
    int storageWidth() const { return storageWidth_; }
    int storageHeight() const { return storageHeight_; }
    int storageChanges() const { return storageChanges_; }

private:
    bool buildStretch();  // at the first stretch; false when it cannot be had (the blit does it then)

    GlObjects* gl_ = nullptr;
    GLuint stretch_ = 0;
    GLuint stretchArray_ = 0;
    GLint origin_ = -1, perPixel_ = -1;
    bool stretchFailed_ = false;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int storageWidth_ = 0;
    int storageHeight_ = 0;
    int storageChanges_ = 0;
    int width_ = 0;  // drawn last
    int height_ = 0;
};

}  // namespace frontend
