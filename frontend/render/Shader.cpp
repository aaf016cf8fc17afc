/*
 * Builds a linked GL program from two shader sources, taking a kept binary when one loads and
 * compiling otherwise. A fresh link is handed to the binary cache so that a later build can skip
 * the compiler. Failure returns 0, with the stage and the driver's log in the error string if one
 * was given.
 */
#include "frontend/render/Shader.h"

#include <cstring>
#include <vector>

#include "frontend/render/GlObjects.h"
#include "frontend/render/ShaderBinaryCache.h"

namespace frontend {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // Holds at least one zero byte, so an object without a log gives an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// GLSL wants #version ahead of everything but comments and blank space, so the defines are slipped
// in after that line. A source without one gets them at the very start.
GLuint compile(GLenum stage, const char* source, const std::string& defines, std::string* error) {
    const GLuint shader = glCreateShader(stage);
    const char* afterVersion = source;
    if (std::strncmp(source, "#version", 8) == 0) {
        const char* newline = std::strchr(source, '\n');
        afterVersion = newline ? newline + 1 : source + std::strlen(source);
    }
    const std::string head = std::string(source, afterVersion) + defines;
    const char* parts[2] = {head.c_str(), afterVersion};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error)
            *error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint buildProgram(GlObjects& gl, const char* vertexSource, const char* fragmentSource, std::string* error,
                    const std::string& defines) {
    const std::filesystem::path kept = ShaderBinaryCache::fileFor(vertexSource, fragmentSource, defines);
    GLuint program = 0;
    // An empty path means there is no file to try, and the program name is then made only once
    // both shaders compile.
    if (!kept.empty()) {
        program = gl.program();
        if (ShaderBinaryCache::load(program, kept)) return program;
    }
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, defines, error);
    if (!vs) return 0;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, defines, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    if (!program) program = gl.program();  // else the one the kept binary did not load into
    // The hint has to be set before linking to count for the binary read back afterwards.
    if (!kept.empty()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them once the program lets go of them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = "link: " + infoLog(program, true);
        return 0;
    }
    ShaderBinaryCache::store(program, kept);
    return program;
}

}  // namespace frontend
