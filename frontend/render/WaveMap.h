#pragma once
// The slopes of the water's waves over one tile of the surface, drawn once a frame into a
// small texture that repeats over the whole water: each water pixel then reads one texel
// instead of working out six waves. Swell slopes are in red and green, ripple slopes in blue
// and alpha (each pair 0.5 for flat), so the water fades each with its own distance. Its GL
// objects are made once, in `init`; its program after the first frame (`buildProgram`), which
// shows the map as `init` leaves it, flat. Needs a current GL context.
#include <epoxy/gl.h>

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "frontend/render/ShaderSources.h"
#include "frontend/render/WaterWaves.h"

namespace frontend {

class GlObjects;

class WaveMap {
public:
    static constexpr int kTexels = shaders::kWaveMapTexels;
    static constexpr float kMetres = static_cast<float>(kWaveTileMetres);

    bool init(GlObjects& gl, std::string* error);
    bool buildProgram(GlObjects& gl, std::string* error);
    bool ready() const { return program_ != 0; }
    // Draws the waves (as `waterWaves` gives them) into the map, then binds `framebuffer` for
    // drawing again. Leaves blending, depth test, face culling and the scissor test off.
    // Before `buildProgram` it leaves the map flat and draws nothing.
    void draw(const std::array<glm::vec4, kWaves>& waves, GLuint framebuffer) const;
    GLuint texture() const { return texture_; }

private:
    GLuint program_ = 0;
    GLint wavesLocation_ = -1;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    GLuint vao_ = 0;  // empty: the triangle comes from the vertex index
};

}  // namespace frontend
