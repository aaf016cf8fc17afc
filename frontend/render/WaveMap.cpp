/*
 * Renders the waves' slopes into a small repeating texture through its own framebuffer. init makes
 * the texture and clears it to flat, buildProgram later supplies the shader, and from then on draw
 * overwrites the whole map from the six wave vectors it is given.
 */
#include "frontend/render/WaveMap.h"

#include <glm/gtc/type_ptr.hpp>

#include "frontend/render/GlObjects.h"
#include "frontend/render/Shader.h"

namespace frontend {

static_assert(kWaveTileMetres == 64.0, "the wave map's shaders spell the same tile");

bool WaveMap::buildProgram(GlObjects& gl, std::string* error) {
    // Calling again after a success costs nothing; after a failure program_ is still 0, so another
    // call tries again.
    if (program_) return true;
    program_ = frontend::buildProgram(gl, shaders::kWaveMapVertex, shaders::kWaveMapFragment, error);
    if (!program_) return false;
    wavesLocation_ = glGetUniformLocation(program_, "uWaves");
    return true;
}

bool WaveMap::init(GlObjects& gl, std::string* error) {
    texture_ = gl.texture();
    glBindTexture(GL_TEXTURE_2D, texture_);
    // With no data given the texels are undefined until the clear below.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTexels, kTexels, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    framebuffer_ = gl.framebuffer();
    // Remembers the caller's draw framebuffer, which need not be 0, so that init can restore it on
    // success and failure alike.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // Flat water until the program is built after the first frame: that frame needs one
        // program fewer.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.5f, 0.5f, 0.5f, 0.5f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        if (error) *error = "the wave map's framebuffer is incomplete";
        return false;
    }
    // A core profile refuses to draw without a vertex array bound, even when no attributes are
    // read.
    vao_ = gl.vertexArray();
    return true;
}

void WaveMap::draw(const std::array<glm::vec4, kWaves>& waves, GLuint framebuffer) const {
    // Returns before touching any state, so in this case `framebuffer` is not bound either.
    if (!program_) return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // The viewport is not restored: whoever draws into `framebuffer` next must set its own.
    glViewport(0, 0, kTexels, kTexels);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_);
    // The array's vec4s lie one after another, so a pointer to the first uploads all six.
    glUniform4fv(wavesLocation_, kWaves, glm::value_ptr(waves[0]));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
}

}  // namespace frontend
