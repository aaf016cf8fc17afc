#pragma once
// The sky: a dome of directions around the camera at the far plane with a gradient, the sun
// and drifting clouds, filling what the scene left empty above the horizon. What changes
// smoothly over it is worked out at its corners; its clouds are two octaves of the tiling
// noise, added up once at start-up so that a pixel takes one sample. Needs a current GL context.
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
// of the view-projection.
float skyBottom(const glm::mat4& inverseViewProjection, glm::vec3 cameraPosition);

class SkyPass {
public:
    // Rings of the dome from the horizon up, at these heights (degrees), and the points
    // around each: rings close together where the gradient and the clouds change fastest.
    static constexpr float kRingDegrees[] = {0.0f,  0.5f,  1.0f,  2.0f,  3.5f,  5.5f,  8.0f, 12.0f,
                                             17.0f, 24.0f, 33.0f, 45.0f, 60.0f, 75.0f, 90.0f};
    static constexpr int kAround = 32;
    // Beyond this angle from the sun its disc adds less than a level of the display.
    static constexpr float kSunDiscDegrees = 9.0f;

    explicit SkyPass(GlObjects& gl) : gl_(gl) {}
    bool init(std::string* error);
    // Fills every pixel the scene left at the far plane above the horizon.
    int draw(const FrameView& view);
    // Whether the sun's disc can show in the view (its program is built when it first does).
    static bool sunDiscInView(const FrameView& view);

private:
    GlObjects& gl_;
    struct Variant {
        GLuint program = 0;
        LightingUniforms lighting;
        GLint skyViewProj = -1, cloudDrift = -1, cloudLight = -1;
    };
    bool buildVariant(bool sunDisc, std::string* error);
    Variant variants_[2];  // without the sun's disc, with it
    GLuint vao_ = 0;
    GLsizei vertexCount_ = 0;
    GLuint clouds_ = 0;
};

}  // namespace frontend
