#pragma once
// The sky: a full-screen triangle at the far plane with a gradient, the sun and drifting
// clouds, filling what the scene left empty. Needs a current GL context.
#include <epoxy/gl.h>

#include <string>

#include "frontend/render/FrameView.h"

namespace frontend {

class GlObjects;

class SkyPass {
public:
    explicit SkyPass(GlObjects& gl) : gl_(gl) {}
    bool init(std::string* error);
    // Fills every pixel the scene left at the far plane.
    int draw(const FrameView& view, GLuint noiseTexture);

private:
    GlObjects& gl_;
    GLuint program_ = 0;
    GLuint vao_ = 0;
    LightingUniforms lighting_;
    GLint invViewProj_ = -1, time_ = -1;
};

}  // namespace frontend
