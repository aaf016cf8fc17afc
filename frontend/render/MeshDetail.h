#pragma once
// How far a coarser version of a mesh strays from the full one, and which version an object
// at some distance is drawn with. A far version stands in for the full mesh once the most it
// can be off covers less than a couple of pixels on a 1080-line screen (less still through
// fog), so the switch does not show.
#include <glm/glm.hpp>

#include "frontend/render/MeshData.h"

namespace frontend {

// The furthest either surface strays from the other, per axis: every vertex of each mesh
// against the nearest point of the other's triangles. Brute force: for meshes of a few
// thousand vertices at most (an environment measures one of its scattered parts instead).
glm::vec3 measureDetailError(const MeshData& full, const MeshData& coarse);

// Pixels of a 1080-line screen that a far version may be off before the full mesh is used.
inline constexpr float kDetailPixels = 2.5f;

// What picking a version needs to know of the camera: pixels per metre at one metre away
// (of a 1080-line screen, whatever the render scale) and the fog.
struct DetailView {
    glm::vec3 camera{0.0f};
    float pixelsPerMetre = 935.0f;  // 60 degrees of vertical field of view
    float fogDensity = 0.0f;
};

// The coarsest of `count` versions (0 the full mesh) whose world error, from `errors` (metres,
// growing), does not show from `distance` metres away.
int pickDetail(const DetailView& view, float distance, const float* errors, int count);
// Metres an object's version is off at most: the mesh-space error scaled by the object's axes.
float worldError(const glm::mat4& model, glm::vec3 meshError);

}  // namespace frontend
