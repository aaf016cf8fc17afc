/*
 * Opens a window with an OpenGL 3.3 core context and presents one cleared frame per call, with or
 * without a full-screen triangle. open() must succeed before frame() or renderer(), which both
 * rely on the context it makes current. Each frame() also drains the event queue, and a quit event
 * found there sets a flag that stays set for the caller's loop to read.
 */
#include "bench/bare/BareTriangle.h"

#include <epoxy/gl.h>

namespace bare {
namespace {

// No vertex buffer is needed: gl_VertexID 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3),
// and clipping trims that triangle to the whole viewport.
const char* const kVertex = R"(#version 330 core
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kFragment = R"(#version 330 core
out vec4 color;
void main() { color = vec4(0.2, 0.4, 0.7, 1.0); }
)";

GLuint stage(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

BareTriangle::~BareTriangle() {
    // The GL objects go while their context still exists, and the window goes last. The separate
    // checks cover an open() that made a window but no context.
    if (context_ != nullptr) {
        glDeleteProgram(program_);
        glDeleteVertexArrays(1, &vao_);
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool BareTriangle::open(int width, int height, bool fullscreen, bool borderless) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect screen{};
    // When the bounds cannot be read, the requested size and centred position stand.
    if (borderless && SDL_GetDisplayBounds(0, &screen) == 0) {
        flags |= SDL_WINDOW_BORDERLESS;
        x = screen.x;
        y = screen.y;
        width = screen.w;
        height = screen.h;
    }
    window_ = SDL_CreateWindow("bare", x, y, width, height, flags);
    if (window_ == nullptr) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) return false;
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(0);
    const GLuint vs = stage(GL_VERTEX_SHADER, kVertex);
    const GLuint fs = stage(GL_FRAGMENT_SHADER, kFragment);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    glGenVertexArrays(1, &vao_);
    return true;
}

const char* BareTriangle::renderer() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

void BareTriangle::frame(bool drawTriangle) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) quit_ = true;
    }
    int width = 1, height = 1;
    // On a high-DPI display the drawable can have more pixels than the window's nominal size.
    SDL_GL_GetDrawableSize(window_, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (drawTriangle) {
        glUseProgram(program_);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    SDL_GL_SwapWindow(window_);
}

}  // namespace bare
