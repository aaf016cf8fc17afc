#pragma once
// Small placement helpers shared by the mesh generators: parts laid between two points.
#include <glm/glm.hpp>

#include "frontend/render/MeshBuilder.h"

namespace frontend::meshes {

// A right-handed frame at `origin` whose local y runs along `axis` (unit length kept).
glm::mat4 frameAlong(glm::vec3 origin, glm::vec3 axis);
// A square beam of `thickness` from a to b.
void beam(MeshBuilder& b, glm::vec3 from, glm::vec3 to, float thickness);
// A round rod of `radius` from a to b.
void rod(MeshBuilder& b, glm::vec3 from, glm::vec3 to, float radius, int segments = 6);
// A translation and turn about y, for placing parts.
glm::mat4 placeAt(glm::vec3 position, float yawRadians = 0.0f, glm::vec3 scale = glm::vec3(1.0f));

}  // namespace frontend::meshes

namespace frontend::meshes {

// A repeatable pseudo-random value in [0, 1) for scattering scenery.
float scatter(int index, int salt);
// A box whose faces are split into cells, so a deform can make it rough; without its bottom
// face for a box that stands in the water, where no camera sees it from below.
void subdividedBox(MeshBuilder& b, glm::vec3 center, glm::vec3 size, glm::ivec3 cells, bool bottom = true,
                   bool minusX = true);
// A conifer: trunk and stacked cones, standing at `base`. Coarser with `detail` 1 (fewer sides),
// 2 (one cone for the three tiers) and 3 (a four-sided cone, no trunk).
void conifer(MeshBuilder& b, glm::vec3 base, float height, float yaw, int detail = 0);

}  // namespace frontend::meshes
