// Scenery pieces a scene lines its lanes with: trees, bushes, grassy banks, rock walls, cave
// ceilings and islands.
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "frontend/render/MeshGenerators.h"
#include "frontend/render/MeshShapes.h"

namespace frontend::meshes {
namespace {

glm::vec3 rockColor(glm::vec3 p, glm::vec3 n, glm::vec3 base) {
    const float grain = 0.85f + 0.15f * shapeNoise(p * 0.7f);
    const float crevice = 0.75f + 0.25f * std::abs(n.x + n.z) * 0.7f;
    glm::vec3 c = base * grain * crevice;
    if (p.y < 0.6f && p.y > -0.8f) c *= glm::vec3(0.75f, 0.85f, 0.7f);  // wet, mossy band at the waterline
    return c;
}

glm::vec3 groundColor(glm::vec3 p, glm::vec3 n) {
    const float noise = 0.9f + 0.1f * shapeNoise(p * 0.5f);
    if (p.y < 0.12f) return glm::vec3(0.5f, 0.44f, 0.3f) * noise;   // mud and sand at the water
    if (n.y < 0.7f) return glm::vec3(0.33f, 0.33f, 0.22f) * noise;  // bare slope
    return glm::vec3(0.25f, 0.5f, 0.18f) * noise;
}

}  // namespace

MeshData tree(int detail) {
    MeshBuilder b;
    // A conifer on a grassy mound about 10 m across, so a row of them reads as a bank.
    b.setColorFunction(groundColor);
    b.setDeform([](glm::vec3 p) { return p + glm::vec3(0.0f, 0.15f * shapeNoise(p * 0.6f), 0.0f); });
    // No underside: it faces down from a metre under the water, where no camera goes.
    b.lathe({{5.5f, -1.0f}, {5.0f, -0.1f}, {3.6f, 0.45f}, {1.5f, 0.6f}, {0.0f, 0.62f}}, detail == 0   ? 10
                                                                                        : detail == 1 ? 7
                                                                                                      : 5);
    b.setDeform(nullptr);
    b.setColorFunction(nullptr);
    conifer(b, {0.0f, 0.4f, 0.0f}, 8.0f, 0.0f, detail);
    return b.finish(0.05f);
}

MeshData bush() {
    MeshBuilder b;
    b.setDeform([](glm::vec3 p) { return p * (1.0f + 0.25f * shapeNoise(p * 2.0f + glm::vec3(7.0f))); });
    b.setColor({0.2f, 0.45f, 0.16f}, true);
    b.sphere({0.0f, 0.5f, 0.0f}, 1.0f, 7, 5);
    b.sphere({0.7f, 0.35f, 0.3f}, 0.65f, 6, 4);
    b.setDeform(nullptr);
    return b.finish(0.05f);
}

MeshData bank(int detail) {
    MeshBuilder b;
    // A unit footprint (x and z from -0.5 to 0.5, y from -0.5 to 0.5) that a scene stretches
    // over the strip of shore beside a lane: a grassy ridge with muddy slopes on both sides.
    auto height = [](float x, float z) {
        const float across = 1.0f - std::pow(std::abs(x) * 2.0f, 3.0f);
        return -0.5f + 0.95f * std::max(across, 0.0f) + 0.05f * shapeNoise(glm::vec3(x * 6.0f, 0.0f, z * 6.0f));
    };
    b.setColorFunction([](glm::vec3 p, glm::vec3 n) {
        const float noise = 0.9f + 0.1f * shapeNoise(p * 5.0f);
        if (p.y < 0.05f) return glm::vec3(0.5f, 0.44f, 0.3f) * noise;
        if (n.y < 0.35f) return glm::vec3(0.33f, 0.33f, 0.22f) * noise;
        return glm::vec3(0.25f, 0.5f, 0.18f) * noise;
    });
    const int across = detail == 0 ? 8 : detail == 1 ? 6 : 4;
    b.terrain({-0.5f, -0.5f}, {0.5f, 0.5f}, across, detail == 0 ? 8 : detail == 1 ? 3 : 1, height);
    b.setColorFunction(nullptr);
    return b.finish(0.05f);
}

namespace {

MeshData rockWallMesh(int detail, bool outerFace) {
    MeshBuilder b;
    // 12 m along z, 12 m tall (2 m of it under water), 4 m thick.
    b.setDeform([](glm::vec3 p) {
        const float n = shapeNoise(p * 0.35f) * 1.2f + shapeNoise(p * 0.9f + glm::vec3(5.0f)) * 0.5f;
        return p + glm::vec3(n, 0.25f * n, 0.2f * n);
    });
    b.setColorFunction([](glm::vec3 p, glm::vec3 n) { return rockColor(p, n, {0.42f, 0.38f, 0.34f}); });
    b.setColor({0.42f, 0.38f, 0.34f}, true);
    // The long faces keep their cells longest: their bumps are what a coarser wall loses.
    const glm::ivec3 cells = detail == 0   ? glm::ivec3(2, 6, 6)
                             : detail == 1 ? glm::ivec3(1, 6, 6)
                             : detail == 2 ? glm::ivec3(1, 3, 3)
                                           : glm::ivec3(1, 2, 2);
    subdividedBox(b, {0.0f, 4.0f, 0.0f}, {4.0f, 12.0f, 12.0f}, cells, false, outerFace);
    b.setColorFunction(nullptr);
    b.setDeform(nullptr);
    return b.finish(0.12f);
}

}  // namespace

MeshData rockWall(int detail) { return rockWallMesh(detail, true); }

// A cave's wall along the lane, its -x face turned away from the lane: that face stands behind
// 4 m of rock from anywhere on the water, so it is left out (a third of the wall's vertices).
MeshData caveWall(int detail) { return rockWallMesh(detail, false); }

MeshData caveCeiling() {
    MeshBuilder b;
    // 40 m across x, 20 m along z; the underside sits at y = 0 with stalactites below it.
    b.setDeform([](glm::vec3 p) { return p + glm::vec3(0.0f, 0.8f * shapeNoise(p * 0.3f), 0.0f); });
    b.setColorFunction([](glm::vec3 p, glm::vec3 n) {
        return rockColor(p + glm::vec3(0, 10, 0), n, {0.3f, 0.27f, 0.25f});
    });
    subdividedBox(b, {0.0f, 1.5f, 0.0f}, {40.0f, 3.0f, 20.0f}, {10, 1, 5});
    b.setColorFunction(nullptr);
    b.setDeform(nullptr);
    b.setColor({0.38f, 0.34f, 0.3f});
    for (int i = 0; i < 14; ++i) {
        const glm::vec3 at{-18.0f + 36.0f * scatter(i, 11), 0.2f, -9.0f + 18.0f * scatter(i, 12)};
        b.setTransform(glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(1.0f, -1.0f, 1.0f)));
        b.cone({0.0f, 0.0f, 0.0f}, 0.4f + 0.5f * scatter(i, 13), 1.5f + 2.5f * scatter(i, 14), 6);
    }
    b.resetTransform();
    return b.finish(0.15f);
}

void islandParts(MeshBuilder& b) {
    // About 30 m across, 9 m high, with a sandy beach and two palms.
    b.setDeform([](glm::vec3 p) {
        const float n = shapeNoise(p * 0.12f);
        return glm::vec3(p.x * (1.0f + 0.25f * n), p.y, p.z * (1.0f + 0.25f * n));
    });
    b.setColorFunction([](glm::vec3 p, glm::vec3) {
        if (p.y < 1.2f) return glm::vec3(0.85f, 0.78f, 0.55f);
        if (p.y < 5.0f) return glm::vec3(0.3f, 0.55f, 0.22f);
        return glm::vec3(0.45f, 0.42f, 0.38f);
    });
    b.lathe({{0.0f, -3.0f},
             {17.0f, -3.0f},
             {15.0f, 0.3f},
             {11.0f, 1.2f},
             {8.0f, 4.0f},
             {4.0f, 8.0f},
             {1.5f, 9.0f},
             {0.0f, 9.2f}},
            14);
    b.setColorFunction(nullptr);
    b.setDeform(nullptr);
    for (int palm = 0; palm < 2; ++palm) {
        const glm::vec3 base{palm ? -9.5f : 10.0f, 1.0f, palm ? 4.0f : -2.0f};
        const glm::vec3 lean{palm ? -1.2f : 1.5f, 0.0f, 0.4f};
        glm::vec3 top = base;
        b.setColor({0.5f, 0.38f, 0.24f});
        for (int s = 0; s < 4; ++s) {
            const glm::vec3 next = top + glm::vec3(0.0f, 1.6f, 0.0f) + lean * (0.15f * static_cast<float>(s + 1));
            rod(b, top, next, 0.22f - 0.03f * static_cast<float>(s), 5);
            top = next;
        }
        b.setColor({0.2f, 0.5f, 0.15f});
        for (int leaf = 0; leaf < 6; ++leaf) {
            const float a = glm::two_pi<float>() * static_cast<float>(leaf) / 6.0f;
            const glm::vec3 tip = top + glm::vec3(std::cos(a) * 3.2f, -1.2f, std::sin(a) * 3.2f);
            const glm::vec3 side = glm::normalize(glm::cross(tip - top, glm::vec3(0, 1, 0))) * 0.5f;
            const glm::vec3 mid = (top + tip) * 0.5f + glm::vec3(0.0f, 0.5f, 0.0f);
            b.triangleFacingAway(top, mid + side, tip, mid - glm::vec3(0, 1, 0));
            b.triangleFacingAway(top, tip, mid - side, mid - glm::vec3(0, 1, 0));
            b.triangleFacingAway(top, tip, mid + side, mid + glm::vec3(0, 1, 0));
            b.triangleFacingAway(top, mid - side, tip, mid + glm::vec3(0, 1, 0));
        }
    }
}

MeshData island() {
    MeshBuilder b;
    islandParts(b);
    return b.finish(0.05f);
}

}  // namespace frontend::meshes
