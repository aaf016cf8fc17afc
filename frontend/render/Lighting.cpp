/*
 * Picks a fixed palette of light, fog, sky and water for the environment on show. Each case
 * overwrites part of a default Lighting, and what it leaves out keeps the default from the struct.
 */
#include "frontend/render/Lighting.h"

namespace frontend {

Lighting lightingFor(Environment environment, glm::vec3 clearColor) {
    Lighting l;
    switch (environment) {
        case Environment::Forest:
            // The literal is about 0.90 long; normalising gives the unit length that sunDirection
            // promises.
            l.sunDirection = glm::normalize(glm::vec3(-0.45f, 0.7f, 0.35f));
            l.sunColor = {1.0f, 0.93f, 0.8f};
            l.skyAmbient = {0.45f, 0.55f, 0.62f};
            l.groundAmbient = {0.22f, 0.26f, 0.16f};
            l.skyZenith = {0.28f, 0.5f, 0.85f};
            l.skyHorizon = {0.78f, 0.86f, 0.88f};
            // Fog in the horizon's colour lets distant ground fade into the sky without a visible
            // edge.
            l.fogColor = l.skyHorizon;
            l.fogDensity = 0.0016f;
            l.cloudCover = 0.45f;
            l.waterDeep = {0.03f, 0.14f, 0.12f};
            l.waterShallow = {0.12f, 0.32f, 0.22f};
            break;
        case Environment::Cave:
            l.sunDirection = glm::normalize(glm::vec3(0.2f, 0.9f, -0.3f));
            l.sunColor = {0.16f, 0.2f, 0.26f};
            l.skyAmbient = {0.13f, 0.16f, 0.22f};
            l.groundAmbient = {0.07f, 0.1f, 0.11f};
            l.fogColor = {0.03f, 0.05f, 0.07f};
            l.fogDensity = 0.007f;
            // With the sky off, the zenith and horizon colours are left at their defaults.
            l.drawSky = false;
            l.waterDeep = {0.01f, 0.06f, 0.08f};
            l.waterShallow = {0.03f, 0.2f, 0.24f};
            // The other environments keep the default black lamp, which adds no light.
            l.lampColor = {1.1f, 0.85f, 0.55f};
            l.lampRange = 60.0f;
            break;
        case Environment::Sea:
            l.sunDirection = glm::normalize(glm::vec3(0.35f, 0.55f, 0.6f));
            l.sunColor = {1.0f, 0.96f, 0.88f};
            l.skyAmbient = {0.45f, 0.58f, 0.75f};
            l.groundAmbient = {0.2f, 0.28f, 0.32f};
            l.skyZenith = {0.15f, 0.42f, 0.85f};
            l.skyHorizon = {0.72f, 0.85f, 0.95f};
            l.fogColor = l.skyHorizon;
            l.fogDensity = 0.0009f;
            l.cloudCover = 0.3f;
            l.waterDeep = {0.01f, 0.12f, 0.28f};
            l.waterShallow = {0.03f, 0.38f, 0.52f};
            break;
        case Environment::None:
            l.sunDirection = glm::normalize(glm::vec3(-0.3f, 0.75f, -0.45f));
            l.sunColor = {1.0f, 0.97f, 0.92f};
            l.skyAmbient = {0.5f, 0.55f, 0.62f};
            l.groundAmbient = {0.25f, 0.25f, 0.28f};
            // The camera's colour is unbounded here, so it is clamped first; the fog and the
            // zenith derive from the result. A grey of 0.8 gives a zenith of (0.44, 0.56, 0.76),
            // darker and bluer than the horizon.
            l.skyHorizon = glm::clamp(clearColor, glm::vec3(0.0f), glm::vec3(1.0f));
            l.skyZenith = l.skyHorizon * glm::vec3(0.55f, 0.7f, 0.95f);
            l.fogColor = l.skyHorizon;
            l.fogDensity = 0.0012f;
            l.cloudCover = 0.25f;
            break;
    }
    return l;
}

}  // namespace frontend
