#include "frontend/render/FrameView.h"

#include <glm/gtc/type_ptr.hpp>

namespace frontend {

void setLightingUniforms(GLuint program, const FrameView& view) {
    const Lighting& l = view.lighting;
    auto vec3 = [program](const char* name, glm::vec3 v) {
        glUniform3fv(glGetUniformLocation(program, name), 1, glm::value_ptr(v));
    };
    vec3("uCameraPos", view.cameraPosition);
    vec3("uSunDir", l.sunDirection);
    vec3("uSunColor", l.sunColor);
    vec3("uSkyAmbient", l.skyAmbient);
    vec3("uGroundAmbient", l.groundAmbient);
    vec3("uFogColor", l.fogColor);
    glUniform1f(glGetUniformLocation(program, "uFogDensity"), l.fogDensity);
    vec3("uLampPos", view.lampPosition);
    vec3("uLampColor", l.lampColor);
    glUniform1f(glGetUniformLocation(program, "uLampRange"), l.lampRange);
    vec3("uSkyZenith", l.skyZenith);
    vec3("uSkyHorizon", l.skyHorizon);
    vec3("uWaterDeep", l.waterDeep);
    vec3("uWaterShallow", l.waterShallow);
    glUniform1f(glGetUniformLocation(program, "uDrawSky"), l.drawSky ? 1.0f : 0.0f);
    glUniform1f(glGetUniformLocation(program, "uCloudCover"), l.cloudCover);
}

}  // namespace frontend
