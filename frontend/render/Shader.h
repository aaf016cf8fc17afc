#pragma once
// Compiles and links one GLSL 330 core program from vertex and fragment source. Needs a current
// GL context.
#include <epoxy/gl.h>

#include <string>

namespace frontend {

class GlObjects;

// The linked program, or 0 with the compiler's message in *error. `defines` ("#define LAMP 1\n")
// go in after each source's #version line: one source, several variants.
GLuint buildProgram(GlObjects& gl, const char* vertexSource, const char* fragmentSource, std::string* error,
                    const std::string& defines = {});

}  // namespace frontend
