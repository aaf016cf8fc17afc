#pragma once
// The yardstick of the render benchmarks: a full-screen triangle whose pixels each take a
// texture sample, a lit normal, fog and the display curve, the cost of one ordinary shaded
// layer of a frame. A frame's cost reads as so many of these on any machine.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "bench/bare/PlainPass.h"

namespace bench {

class FullScreenPass {
public:
    bool init() {
        const char* vertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.5, 1.0);
})";
        const char* fragment = R"(#version 330 core
uniform sampler2D uTexture;
uniform vec3 uLight;
in vec2 vUv;
out vec4 color;
void main() {
    vec3 albedo = texture(uTexture, vUv * 4.0).rgb;
    vec3 n = normalize(vec3(vUv - 0.5, 1.0));
    vec3 lit = albedo * (0.3 + max(dot(n, uLight), 0.0));
    float fog = 1.0 - exp(-vUv.y * vUv.y * 2.0);
    color = vec4(sqrt(mix(lit, vec3(0.7, 0.8, 0.9), fog)), 1.0);
})";
        program_ = bare::linkProgram(vertex, fragment);
        glGenVertexArrays(1, &vao_);
        glGenTextures(1, &texture_);
        std::vector<std::uint8_t> pixels(64 * 64 * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 24);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        return program_ != 0;
    }
    ~FullScreenPass() {
        glDeleteProgram(program_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteTextures(1, &texture_);
    }
    // Binds the pass over the whole window and finishes what came before it, so that what
    // follows measures the pass alone.
    void begin(int width, int height) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glUseProgram(program_);
        glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
        glUniform3f(glGetUniformLocation(program_, "uLight"), 0.3f, 0.8f, 0.5f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glBindVertexArray(vao_);
        glFinish();
    }
    // The pass, drawn and finished.
    static void draw() {
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glFinish();
    }
    static void end() {
        glBindVertexArray(0);
        glUseProgram(0);
    }

private:
    GLuint program_ = 0, vao_ = 0, texture_ = 0;
};

}  // namespace bench
