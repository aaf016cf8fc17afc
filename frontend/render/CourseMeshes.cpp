// Course pieces: gates, the finish arch, coins, obstacles and markers. Floating things have
// their origin on the waterline; painted parts take the object's material when it has one.
//
// Gates and the finish span one unit of x, so a scene scales x to the opening's width; their
// posts are drawn for a 30 m opening. Obstacles fill a unit box (x and z from -0.5 to 0.5,
// y from -0.35 to 0.65, a third under water), so a scene scales them to their collider.
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "frontend/render/MeshGenerators.h"
#include "frontend/render/MeshShapes.h"

namespace frontend::meshes {
namespace {

const glm::vec3 kFloatDark{0.12f, 0.12f, 0.14f};
constexpr float kNominalSpan = 30.0f;

// Builds in metres for a kNominalSpan opening, squeezed to one unit of x.
void spanUnits(MeshBuilder& b) {
    b.setBaseTransform(glm::scale(glm::mat4(1.0f), glm::vec3(1.0f / kNominalSpan, 1.0f, 1.0f)));
}

void pylonAt(MeshBuilder& b, glm::vec3 base, float height, float radius, glm::vec3 color, bool paintable) {
    b.setTransform(glm::translate(glm::mat4(1.0f), base));
    b.setColor(kFloatDark);
    b.cylinder({0.0f, -0.3f, 0.0f}, radius * 1.5f, 0.55f, 10);
    b.setColor(color, paintable);
    b.lathe({{0.0f, 0.0f}, {radius, 0.0f}, {radius * 0.92f, height * 0.5f}, {radius * 0.75f, height}, {0.0f, height}},
            10);
    b.resetTransform();
}

}  // namespace

MeshData gate() {
    MeshBuilder b;
    spanUnits(b);
    const float half = kNominalSpan * 0.5f;
    const glm::vec3 orange{1.0f, 0.45f, 0.05f};
    for (float side : {-1.0f, 1.0f}) pylonAt(b, {side * half, 0.0f, 0.0f}, 5.6f, 0.6f, orange, true);
    // Banner across the top, with white edges.
    b.setColor(orange, true);
    b.box({0.0f, 4.9f, 0.0f}, {kNominalSpan - 0.8f, 1.1f, 0.2f});
    b.setColor({1.0f, 0.95f, 0.85f});
    b.setColor({0.95f, 0.95f, 0.95f});
    b.box({0.0f, 5.5f, 0.0f}, {kNominalSpan - 0.8f, 0.14f, 0.26f});
    b.box({0.0f, 4.3f, 0.0f}, {kNominalSpan - 0.8f, 0.14f, 0.26f});
    // Chevrons on both faces of the banner, pointing the way through (+Z).
    for (float x = -12.0f; x <= 12.01f; x += 4.0f) {
        for (float face : {-0.11f, 0.11f}) {
            b.triangleFacingAway({x - 0.6f, 4.55f, face}, {x, 5.25f, face}, {x + 0.6f, 4.55f, face}, {x, 4.9f, 0.0f});
        }
    }
    return b.finish(0.3f, 0.15f);
}

MeshData finishArch() {
    MeshBuilder b;
    spanUnits(b);
    const float half = kNominalSpan * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 7; ++i) {
            b.setColor(i % 2 ? glm::vec3(0.95f) : glm::vec3(0.85f, 0.1f, 0.1f));
            b.box({side * half, 0.5f + static_cast<float>(i), 0.0f}, {1.0f, 1.0f, 1.0f});
        }
        b.setColor(kFloatDark);
        b.box({side * half, -0.2f, 0.0f}, {2.0f, 0.5f, 2.0f});
    }
    // Chequered banner: two rows of squares.
    const int columns = 24;
    const float width = kNominalSpan - 1.0f;
    const float cell = width / static_cast<float>(columns);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < columns; ++col) {
            b.setColor((row + col) % 2 ? glm::vec3(0.05f) : glm::vec3(0.97f));
            const float x = -width * 0.5f + cell * (static_cast<float>(col) + 0.5f);
            b.box({x, 6.0f + cell * (static_cast<float>(row) + 0.5f), 0.0f}, {cell, cell, 0.3f});
        }
    }
    b.setColor({0.85f, 0.1f, 0.1f});
    b.box({0.0f, 6.0f + cell * 2.0f + 0.2f, 0.0f}, {kNominalSpan + 1.0f, 0.4f, 0.6f});
    b.box({0.0f, 5.8f, 0.0f}, {width, 0.4f, 0.5f});
    return b.finish(0.25f, 0.1f);
}

MeshData coin(int detail) {
    MeshBuilder b;
    const int sides = detail == 0 ? 16 : detail == 1 ? 10 : 6;
    // Stands upright facing +Z; `rotate` spins it about y.
    b.setTransform(glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(1, 0, 0)));
    b.setColor({1.0f, 0.78f, 0.15f}, true);
    b.lathe({{0.0f, -0.07f}, {0.55f, -0.07f}, {0.6f, -0.04f}, {0.6f, 0.04f}, {0.55f, 0.07f}, {0.0f, 0.07f}}, sides);
    b.setColor({1.0f, 0.9f, 0.35f});
    b.lathe({{0.0f, -0.1f}, {0.3f, -0.1f}, {0.34f, -0.07f}, {0.34f, 0.07f}, {0.3f, 0.1f}, {0.0f, 0.1f}}, sides);
    b.resetTransform();
    return b.finish(0.9f, 0.3f);
}

MeshData rock() {
    MeshBuilder b;
    b.setDeform([](glm::vec3 p) {
        const float n = 0.22f * shapeNoise(p * 3.5f + glm::vec3(3.1f)) + 0.1f * shapeNoise(p * 8.0f);
        return glm::vec3(p.x, p.y, p.z) * (1.0f + n) * 0.92f;
    });
    b.setColor({0.45f, 0.43f, 0.40f}, true);
    b.sphere({0.0f, 0.15f, 0.0f}, 0.5f, 9, 6);
    b.setDeform(nullptr);
    return b.finish(0.08f);
}

MeshData log() {
    MeshBuilder b;
    // Lies across the lane along x, floating half under.
    b.setTransform(frameAlong({-0.5f, -0.05f, 0.0f}, {1, 0, 0}));
    b.setColor({0.42f, 0.27f, 0.14f}, true);
    b.lathe({{0.0f, 0.0f}, {0.44f, 0.0f}, {0.5f, 0.35f}, {0.46f, 0.65f}, {0.48f, 1.0f}, {0.0f, 1.0f}}, 8);
    b.setColor({0.75f, 0.6f, 0.38f});
    for (float y : {-0.005f, 1.0f}) b.lathe({{0.0f, y}, {0.38f, y}, {0.38f, y + 0.005f}, {0.0f, y + 0.005f}}, 8);
    b.resetTransform();
    b.setColor({0.35f, 0.22f, 0.1f});
    beam(b, {0.15f, 0.3f, 0.0f}, {0.25f, 0.6f, 0.15f}, 0.1f);
    return b.finish(0.05f);
}

MeshData buoy(int detail) {
    MeshBuilder b;
    const int sides = detail == 0 ? 12 : detail == 1 ? 8 : 6;
    b.setColor({1.0f, 0.7f, 0.05f}, true);
    b.lathe({{0.0f, -0.35f}, {0.35f, -0.32f}, {0.5f, -0.05f}, {0.45f, 0.15f}, {0.2f, 0.25f}, {0.0f, 0.27f}}, sides);
    b.setColor({0.95f, 0.95f, 0.95f});
    b.lathe({{0.0f, -0.08f}, {0.505f, -0.08f}, {0.505f, 0.02f}, {0.0f, 0.02f}}, sides);
    b.setColor({0.15f, 0.15f, 0.15f});
    b.cylinder({0.0f, 0.25f, 0.0f}, 0.05f, 0.3f, detail == 0 ? 6 : 4);
    b.setColor({0.95f, 0.15f, 0.1f});
    b.sphere({0.0f, 0.57f, 0.0f}, 0.09f, detail == 0 ? 8 : 5, detail == 0 ? 4 : 3);
    return b.finish(0.4f);
}

MeshData barrel() {
    MeshBuilder b;
    b.setColor({0.1f, 0.35f, 0.75f}, true);
    b.lathe({{0.0f, -0.35f}, {0.44f, -0.35f}, {0.5f, 0.15f}, {0.44f, 0.65f}, {0.0f, 0.65f}}, 12);
    b.setColor({0.6f, 0.6f, 0.62f});
    for (float y : {-0.12f, 0.42f}) {
        b.lathe({{0.0f, y - 0.03f}, {0.5f, y - 0.03f}, {0.5f, y + 0.03f}, {0.0f, y + 0.03f}}, 12);
    }
    b.setColor({0.95f, 0.85f, 0.1f});
    b.box({0.0f, 0.15f, 0.47f}, {0.3f, 0.3f, 0.06f});
    return b.finish(0.5f);
}

void laneMarkerParts(MeshBuilder& b) {
    b.setColor({0.9f, 0.15f, 0.1f}, true);
    b.lathe({{0.0f, -0.25f}, {0.3f, -0.2f}, {0.35f, 0.1f}, {0.0f, 0.9f}}, 8);
    b.setColor({0.95f, 0.95f, 0.95f});
    b.lathe({{0.0f, 0.3f}, {0.26f, 0.3f}, {0.2f, 0.45f}, {0.0f, 0.45f}}, 8);
}

MeshData laneMarker() {
    MeshBuilder b;
    laneMarkerParts(b);
    return b.finish(0.4f);
}

MeshData crate() {
    MeshBuilder b;
    b.setColor({0.62f, 0.45f, 0.25f}, true);
    b.box({0.0f, 0.15f, 0.0f}, {1.0f, 1.0f, 1.0f});
    b.setColor({0.42f, 0.3f, 0.16f});
    for (float y : {-0.2f, 0.5f}) b.box({0.0f, y, 0.0f}, {1.04f, 0.1f, 1.04f});
    return b.finish(0.05f);
}

MeshData turntable() {
    MeshBuilder b;
    b.setColor({0.22f, 0.24f, 0.28f}, true);
    b.lathe({{0.0f, -0.3f}, {3.2f, -0.3f}, {3.0f, 0.1f}, {0.0f, 0.1f}}, 32);
    b.setColor({0.9f, 0.9f, 1.0f});
    b.lathe({{3.02f, 0.0f}, {3.12f, -0.06f}, {3.04f, 0.06f}}, 32);
    return b.finish(0.6f, 0.05f);
}

MeshData dock() {
    MeshBuilder b;
    // A floating pier of planks, 8 m by 6 m, its deck just above the water.
    for (int plank = 0; plank < 16; ++plank) {
        const float x = -3.75f + 0.5f * static_cast<float>(plank);
        b.setColor(glm::vec3(0.55f, 0.4f, 0.25f) * (0.85f + 0.3f * scatter(plank, 71)));
        b.box({x, 0.0f, 0.0f}, {0.46f, 0.12f, 6.0f});
    }
    b.setColor({0.35f, 0.25f, 0.15f});
    for (float z : {-2.6f, 0.0f, 2.6f}) b.box({0.0f, -0.14f, z}, {8.0f, 0.16f, 0.3f});
    b.setColor({0.3f, 0.22f, 0.14f});
    for (float x : {-3.9f, 3.9f}) {
        for (float z : {-2.9f, 2.9f}) b.cylinder({x, -1.0f, z}, 0.14f, 1.9f, 6);
    }
    b.setColor(kFloatDark);
    for (float x : {-2.5f, 2.5f}) b.box({x, -0.35f, 0.0f}, {1.2f, 0.4f, 5.6f});
    return b.finish(0.05f);
}

MeshData unknownBox() {
    MeshBuilder b;
    b.setColor({1.0f, 0.0f, 1.0f});
    b.box({0.0f, 0.25f, 0.0f}, {0.5f, 0.5f, 0.5f});
    return b.finish(0.0f, 0.6f);
}

}  // namespace frontend::meshes
