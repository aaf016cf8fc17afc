#include "frontend/render/SkyPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "frontend/render/GlObjects.h"
#include "frontend/render/Shader.h"
#include "frontend/render/ShaderSources.h"

namespace frontend {

bool SkyPass::init(std::string* error) {
    program_ = buildProgram(gl_, shaders::kSkyVertex, shaders::kSkyFragment, error);
    if (!program_) return false;
    vao_ = gl_.vertexArray();  // core profile draws need a bound array, even an empty one
    lighting_.locate(program_);
    invViewProj_ = glGetUniformLocation(program_, "uInvViewProj");
    time_ = glGetUniformLocation(program_, "uTime");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uNoise"), 0);
    glUseProgram(0);
    return true;
}

int SkyPass::draw(const FrameView& view, GLuint noiseTexture) {
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, noiseTexture);
    lighting_.set(view);
    const glm::mat4 inverse = glm::inverse(view.viewProjection);
    glUniformMatrix4fv(invViewProj_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform1f(time_, view.waveSeconds);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    return 1;
}

}  // namespace frontend
