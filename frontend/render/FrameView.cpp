/*
 * Sends the camera position and the scene's light, fog, sky and water values to the uniforms of
 * one shader program. Locations are found by name once and kept, so locate has to run on a linked
 * program before set, and set writes to whichever program is in use at that moment. A name the
 * program does not have gives location -1, which GL skips silently, so programs that use different
 * subsets of these uniforms can share the code.
 */
#include "frontend/render/FrameView.h"

#include <glm/gtc/type_ptr.hpp>

namespace frontend {

void LightingUniforms::locate(GLuint program) {
    auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    cameraPos_ = at("uCameraPos");
    sunDir_ = at("uSunDir");
    sunColor_ = at("uSunColor");
    skyAmbient_ = at("uSkyAmbient");
    groundAmbient_ = at("uGroundAmbient");
    fogColor_ = at("uFogColor");
    fogDensity_ = at("uFogDensity");
    lampPos_ = at("uLampPos");
    lampColor_ = at("uLampColor");
    lampRange_ = at("uLampRange");
    skyZenith_ = at("uSkyZenith");
    skyHorizon_ = at("uSkyHorizon");
    waterDeep_ = at("uWaterDeep");
    waterShallow_ = at("uWaterShallow");
    drawSky_ = at("uDrawSky");
    cloudCover_ = at("uCloudCover");
}

void LightingUniforms::set(const FrameView& view) const {
    const Lighting& l = view.lighting;
    auto vec3 = [](GLint location, glm::vec3 v) { glUniform3fv(location, 1, glm::value_ptr(v)); };
    // Light and fog colours go up linear, squared here once rather than for every pixel (the
    // software rasteriser works out even a uniform-only expression per pixel).
    auto linear = [&vec3](GLint location, glm::vec3 c) { vec3(location, c * c); };
    vec3(cameraPos_, view.cameraPosition);
    vec3(sunDir_, l.sunDirection);
    linear(sunColor_, l.sunColor);
    linear(skyAmbient_, l.skyAmbient);
    linear(groundAmbient_, l.groundAmbient);
    linear(fogColor_, l.fogColor);
    glUniform1f(fogDensity_, l.fogDensity);
    vec3(lampPos_, view.lampPosition);
    // A lamp colour may exceed 1 to be brighter than white: the cave's red of 1.1 goes up as 1.21.
    linear(lampColor_, l.lampColor);
    glUniform1f(lampRange_, l.lampRange);
    linear(skyZenith_, l.skyZenith);
    linear(skyHorizon_, l.skyHorizon);
    linear(waterDeep_, l.waterDeep);
    vec3(waterShallow_, l.waterShallow);
    glUniform1f(drawSky_, l.drawSky ? 1.0f : 0.0f);
    glUniform1f(cloudCover_, l.cloudCover);
}

}  // namespace frontend
