#pragma once
// How each jet ski looks, shared by the showroom and the race so that the colour picked in one
// is the paint in the other. Vehicle index 0, 1, 2 in this order everywhere.
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"

namespace scenes {

inline constexpr int kColoursPerJetSki = 4;

struct JetSkiLook {
    const char* name;
    const char* blurb;
    std::array<glm::vec3, kColoursPerJetSki> colors;
    std::array<const char*, kColoursPerJetSki> patterns;
    // Hull size of its mesh, where the gold trim and the flag are fitted.
    float halfWidth;
    float deckHeight;
    float length;
};

inline const std::array<JetSkiLook, 3> kJetSkiLooks{{
    {"WAVE DUMPER",
     "SPEED 3/5   GRIP 4/5",
     {{{0.90f, 0.20f, 0.15f}, {0.15f, 0.45f, 0.90f}, {0.95f, 0.80f, 0.15f}, {0.15f, 0.15f, 0.18f}}},
     {"plain", "stripes", "flames", "camo"},
     0.58f,
     0.38f,
     3.1f},
    {"SURF LOADER",
     "SPEED 4/5   GRIP 3/5",
     {{{0.10f, 0.75f, 0.45f}, {0.95f, 0.45f, 0.10f}, {0.85f, 0.85f, 0.90f}, {0.55f, 0.20f, 0.75f}}},
     {"plain", "dots", "stripes", "flames"},
     0.52f,
     0.30f,
     3.35f},
    {"STORM GARBE",
     "SPEED 5/5   GRIP 4/5",
     {{{0.98f, 0.85f, 0.20f}, {0.10f, 0.10f, 0.12f}, {0.85f, 0.10f, 0.35f}, {0.20f, 0.70f, 0.95f}}},
     {"flames", "plain", "camo", "stripes"},
     0.68f,
     0.46f,
     3.5f},
}};

// The colour choices of a jet ski as scene textures, made once per scene (entry 0 is the default).
inline std::vector<const platform::Texture*> jetSkiColourTextures(platform::Scene& scene, int vehicle) {
    const JetSkiLook& look = kJetSkiLooks[static_cast<std::size_t>(vehicle)];
    std::vector<const platform::Texture*> textures;
    for (int c = 0; c < kColoursPerJetSki; ++c) {
        textures.push_back(&scene.createTexture("JetSki" + std::to_string(vehicle) + "Colour" + std::to_string(c),
                                                look.colors[static_cast<std::size_t>(c)],
                                                look.patterns[static_cast<std::size_t>(c)]));
    }
    return textures;
}

}  // namespace scenes
