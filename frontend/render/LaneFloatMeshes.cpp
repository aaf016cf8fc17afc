// The floats strung along the sea lane's edges: squat, bright and big enough to read at race
// speed from the far end of a straight; two colours so the line reads as a line.
#include "frontend/render/MeshBuilder.h"
#include "frontend/render/MeshGenerators.h"

namespace frontend::meshes {

namespace {

MeshData laneFloatIn(glm::vec3 rgb, int detail) {
    MeshBuilder b;
    const int sides = detail == 0 ? 10 : detail == 1 ? 7 : 5;
    b.setColor(rgb);
    b.lathe({{0.0f, -0.15f}, {0.5f, -0.1f}, {0.68f, 0.15f}, {0.56f, 0.42f}, {0.0f, 0.52f}}, sides);
    return b.finish(0.3f, 0.2f);  // a little light of their own, so they read in any light
}

}  // namespace

MeshData laneFloat(int detail) { return laneFloatIn({1.0f, 0.3f, 0.05f}, detail); }
MeshData laneFloatLight(int detail) { return laneFloatIn({1.0f, 0.92f, 0.25f}, detail); }

}  // namespace frontend::meshes
