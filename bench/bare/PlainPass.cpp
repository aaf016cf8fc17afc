/*
 * Draws one full-screen triangle with a cheap computed colour, with glFinish on either side so a
 * caller can measure draw() alone. init() must succeed first; each measurement then runs begin()
 * and draw(), and end() unbinds afterwards. draw() is static and holds no state, so it renders
 * with whatever program and vertex array are bound, which is why begin() must come before it.
 */
#include "bench/bare/PlainPass.h"

#include <epoxy/gl.h>

#include <utility>

namespace bare {
namespace {

const char* const kVertex = R"(#version 330 core
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.5, 1.0);
}
)";

// One product a pixel; the window position feeds it so no pixel is a copy of another.
const char* const kFragment = R"(#version 330 core
out vec4 color;
void main() {
    float wave = sin(gl_FragCoord.x * 0.01) * cos(gl_FragCoord.y * 0.01);
    color = vec4(wave * 0.5 + 0.5, 0.4, 0.7, 1.0);
}
)";

}  // namespace

// A stage that fails to compile also makes the link fail, so the single link check covers both
// stages.
unsigned linkProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint program = glCreateProgram();
    for (auto [type, source] :
         {std::pair{GL_VERTEX_SHADER, vertexSource}, std::pair{GL_FRAGMENT_SHADER, fragmentSource}}) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return program;
    glDeleteProgram(program);
    return 0;
}

PlainPass::~PlainPass() {
    // An object whose init() never ran makes no GL calls here, so it can be destroyed without a
    // context.
    if (program_ != 0) glDeleteProgram(program_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

bool PlainPass::init() {
    program_ = linkProgram(kVertex, kFragment);
    glGenVertexArrays(1, &vao_);
    return program_ != 0;
}

void PlainPass::begin(int width, int height) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glFinish();
}

void PlainPass::draw() {
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glFinish();
}

void PlainPass::end() {
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace bare
