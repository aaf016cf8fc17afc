#pragma once
// The sky: a full-screen triangle at the far plane with a gradient, the sun and drifting
// clouds, filling what the scene left empty. Its clouds are two octaves of the tiling noise,
// added up once at start-up so that a pixel takes one sample. Needs a current GL context.
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <string>

#include "frontend/render/FrameView.h"

namespace frontend {

class GlObjects;

// The lowest point of the screen (normalised device y, -1 at the bottom) at which the view
// looks above the horizon, a little lower to be safe; -1 when the horizon does not cross the
// screen from side to side (the camera rolled over), above 1 when only the ground is in view.
// Below it the sky would only repeat the fog colour the area is cleared to. Takes the inverse
// of the view-projection, which the sky's draw needs as well.
float skyBottom(const glm::mat4& inverseViewProjection, glm::vec3 cameraPosition);

class SkyPass {
public:
    explicit SkyPass(GlObjects& gl) : gl_(gl) {}
    bool init(std::string* error);
    // Fills every pixel the scene left at the far plane.
    int draw(const FrameView& view);

private:
    GlObjects& gl_;
    GLuint program_ = 0;
    GLuint vao_ = 0;
    GLuint clouds_ = 0;
    LightingUniforms lighting_;
    GLint invViewProj_ = -1, bottom_ = -1, cloudDrift_ = -1, cloudLight_ = -1;
};

}  // namespace frontend
