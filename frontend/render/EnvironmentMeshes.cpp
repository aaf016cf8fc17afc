// The three environments as backdrops: each leaves open water for the courses, which run
// along +Z from the origin (x from -600 to 600, z from -200 to 1000), and closes the view
// beyond it with wooded hills, a cave vault, or a sea with islands.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "frontend/render/MeshDetail.h"
#include "frontend/render/MeshGenerators.h"
#include "frontend/render/MeshShapes.h"

namespace frontend::meshes {
namespace {

constexpr glm::vec2 kOpenCenter{0.0f, 400.0f};
constexpr glm::vec2 kOpenHalf{520.0f, 520.0f};
constexpr float kOpenRounding = 80.0f;
// Metres per culled piece: small enough that the pieces near the player can be drawn in full
// and the ones beyond in their far versions.
constexpr float kTile = 200.0f;

// Signed distance from the edge of the open water: negative inside it.
float beyondOpenWater(float x, float z) {
    const glm::vec2 q = glm::abs(glm::vec2(x, z) - kOpenCenter) - kOpenHalf + kOpenRounding;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - kOpenRounding;
}

float hillHeight(float x, float z) {
    const float rise = glm::smoothstep(20.0f, 110.0f, beyondOpenWater(x, z));
    const float rolling = 0.5f + 0.5f * shapeNoise(glm::vec3(x * 0.008f, 0.0f, z * 0.008f));
    return -4.0f + rise * (10.0f + 30.0f * rolling);
}

float caveCeilingHeight(float x, float z) {
    const float vault = 30.0f + 7.0f * shapeNoise(glm::vec3(x * 0.02f, 1.0f, z * 0.02f));
    return glm::mix(vault, -8.0f, glm::smoothstep(-10.0f, 130.0f, beyondOpenWater(x, z)));
}

// A scattered point whose distance beyond the open water lies between the two bounds.
glm::vec2 pointBetween(int i, int salt, float nearest, float farthest) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const glm::vec2 p =
            kOpenCenter +
            (glm::vec2(scatter(i * 16 + attempt, salt), scatter(i * 16 + attempt, salt + 1)) * 2.0f - 1.0f) *
                (kOpenHalf + farthest);
        const float d = beyondOpenWater(p.x, p.y);
        if (d >= nearest && d <= farthest) return p;
    }
    return kOpenCenter + glm::vec2(kOpenHalf.x + nearest, 0.0f);
}

// How far a scattered part drawn at `detail` strays from its full version, measured on one
// of the largest the environment scatters (its errors scale with its size).
glm::vec3 partError(void (*part)(MeshBuilder&, int detail), int detail) {
    MeshBuilder full, coarse;
    part(full, 0);
    part(coarse, detail);
    const glm::vec3 e = measureDetailError(full.finish(), coarse.finish());
    const float across = std::max(e.x, e.z);  // the parts are turned every way about y
    return {across, e.y, across};
}

void largestConifer(MeshBuilder& b, int detail) { conifer(b, {0.0f, 0.0f, 0.0f}, 20.0f, 0.3f, detail); }

void stalactite(MeshBuilder& b, float radius, float length, int detail) {
    b.cone({0.0f, 0.0f, 0.0f}, radius, length, detail == 0 ? 6 : detail == 1 ? 4 : 3);
}
void largestStalactite(MeshBuilder& b, int detail) { stalactite(b, 2.5f, 13.0f, detail); }

// Boulders are pushed about by noise in the scene's space: same deform, same corners.
glm::vec3 boulderShape(glm::vec3 p) { return p * (1.0f + 0.3f * shapeNoise(p * 0.4f)); }
void boulder(MeshBuilder& b, float radius, int detail) {
    b.sphere({0.0f, 0.0f, 0.0f}, radius, detail == 0 ? 7 : detail == 1 ? 5 : 4, detail == 0 ? 4 : 3);
}
void largestBoulder(MeshBuilder& b, int detail) {
    b.setDeform(boulderShape);
    boulder(b, 10.0f, detail);
}

}  // namespace

MeshData forestEnvironment(int detail) {
    MeshBuilder b;
    b.setColorFunction([](glm::vec3 p, glm::vec3 n) {
        const float shade = 0.85f + 0.15f * shapeNoise(p * 0.02f);
        if (p.y < 0.8f) return glm::vec3(0.5f, 0.45f, 0.32f) * shade;
        if (n.y < 0.75f) return glm::vec3(0.33f, 0.36f, 0.22f) * shade;
        return glm::vec3(0.2f, 0.4f, 0.15f) * shade;
    });
    b.terrain({-1300.0f, -900.0f}, {1300.0f, 1700.0f}, 52, 52, hillHeight);
    b.setColorFunction(nullptr);
    for (int i = 0; i < 1100; ++i) {
        const glm::vec2 at = pointBetween(i, 21, 45.0f, 420.0f);
        const float ground = hillHeight(at.x, at.y);
        if (ground < 1.0f) continue;
        conifer(b, {at.x, ground - 0.5f, at.y}, 10.0f + 10.0f * scatter(i, 23), glm::two_pi<float>() * scatter(i, 24),
                detail);
    }
    // Far mountains close the horizon.
    b.setDeform([](glm::vec3 p) {
        const float n = 0.5f + 0.5f * shapeNoise(glm::vec3(p.x, 0.0f, p.z) * 0.004f);
        return glm::vec3(p.x, p.y * (0.4f + 1.2f * n), p.z);
    });
    b.setColorFunction([](glm::vec3 p, glm::vec3) {
        return p.y > 120.0f ? glm::vec3(0.85f, 0.88f, 0.92f) : glm::vec3(0.32f, 0.38f, 0.36f);
    });
    b.setTransform(glm::translate(glm::mat4(1.0f), glm::vec3(kOpenCenter.x, 0.0f, kOpenCenter.y)));
    b.lathe({{950.0f, -5.0f}, {1100.0f, 160.0f}, {1400.0f, 60.0f}, {1500.0f, -5.0f}}, 48);
    b.resetTransform();
    b.setColorFunction(nullptr);
    b.setDeform(nullptr);
    MeshData mesh = b.finish(0.04f);
    splitIntoTiles(mesh, kTile);
    // Only the trees change with the detail: the hills and mountains are the same.
    if (detail > 0) mesh.detailError = partError(largestConifer, detail);
    return mesh;
}

MeshData caveEnvironment(int detail) {
    MeshBuilder b;
    // The vault is terrain seen from below: mirrored in y so its faces point down, inward.
    b.setColorFunction([](glm::vec3 p, glm::vec3 n) {
        const float shade = 0.8f + 0.2f * shapeNoise(p * 0.05f);
        if (p.y < 1.0f) return glm::vec3(0.22f, 0.24f, 0.2f) * shade;  // wet, mossy foot
        return glm::vec3(0.34f, 0.3f, 0.27f) * shade * (0.8f + 0.2f * std::abs(n.y));
    });
    b.setTransform(glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f)));
    b.terrain({-720.0f, -320.0f}, {720.0f, 1120.0f}, 72, 72, [](float x, float z) { return -caveCeilingHeight(x, z); });
    b.resetTransform();
    b.setColorFunction(nullptr);
    // Stalactites over the water, kept high enough to clear the course.
    for (int i = 0; i < 900; ++i) {
        const glm::vec2 at = pointBetween(i, 31, -600.0f, 60.0f);
        const float ceiling = caveCeilingHeight(at.x, at.y);
        const float length = std::min(3.0f + 9.0f * scatter(i, 33), ceiling - 14.0f);
        if (length < 1.5f) continue;
        b.setColor(glm::vec3(0.42f, 0.37f, 0.32f) * (0.8f + 0.3f * scatter(i, 34)));
        b.setTransform(
            glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(at.x, ceiling + 1.0f, at.y)), glm::vec3(1, -1, 1)));
        stalactite(b, 1.0f + 1.5f * scatter(i, 35), length + 1.0f, detail);
    }
    b.resetTransform();
    // Boulders heaped along the foot of the walls.
    b.setDeform(boulderShape);
    for (int i = 0; i < 160; ++i) {
        const glm::vec2 at = pointBetween(i, 41, 10.0f, 60.0f);
        b.setColor(glm::vec3(0.3f, 0.28f, 0.25f) * (0.8f + 0.4f * scatter(i, 43)));
        b.setTransform(glm::translate(glm::mat4(1.0f), glm::vec3(at.x, 0.0f, at.y)));
        boulder(b, 4.0f + 6.0f * scatter(i, 44), detail);
    }
    b.resetTransform();
    b.setDeform(nullptr);
    MeshData mesh = b.finish(0.1f);
    splitIntoTiles(mesh, kTile);
    // The vault is the same at every detail; the stalactites and boulders get fewer sides.
    if (detail > 0)
        mesh.detailError = glm::max(partError(largestStalactite, detail), partError(largestBoulder, detail));
    return mesh;
}

MeshData seaEnvironment() {
    MeshBuilder b;
    for (int i = 0; i < 14; ++i) {
        const glm::vec2 at = pointBetween(i, 51, 150.0f, 700.0f);
        const float size = 1.5f + 3.5f * scatter(i, 53);
        b.setBaseTransform(
            placeAt({at.x, 0.0f, at.y}, glm::two_pi<float>() * scatter(i, 54), glm::vec3(size, size * 0.8f, size)));
        islandParts(b);
    }
    // A lighthouse on a rock.
    b.setBaseTransform(placeAt({700.0f, 0.0f, 300.0f}));
    b.setColor({0.4f, 0.38f, 0.36f});
    b.lathe({{0.0f, -2.0f}, {14.0f, -2.0f}, {10.0f, 3.0f}, {0.0f, 4.0f}}, 10);
    for (int band = 0; band < 5; ++band) {
        const float y = 3.0f + 4.0f * static_cast<float>(band);
        b.setColor(band % 2 ? glm::vec3(0.85f, 0.1f, 0.1f) : glm::vec3(0.95f));
        b.lathe({{0.0f, y},
                 {2.6f - 0.2f * static_cast<float>(band), y},
                 {2.4f - 0.2f * static_cast<float>(band), y + 4.0f},
                 {0.0f, y + 4.0f}},
                10);
    }
    b.setColor({1.0f, 0.95f, 0.6f});
    b.cylinder({0.0f, 23.0f, 0.0f}, 1.6f, 2.0f, 8);
    b.setColor({0.15f, 0.15f, 0.15f});
    b.cone({0.0f, 25.0f, 0.0f}, 2.0f, 2.0f, 8);
    // Navigation buoys just outside the course area.
    for (int i = 0; i < 40; ++i) {
        const glm::vec2 at = pointBetween(i, 61, 20.0f, 220.0f);
        b.setBaseTransform(placeAt({at.x, 0.0f, at.y}, 0.0f, glm::vec3(2.5f)));
        laneMarkerParts(b);
    }
    b.setBaseTransform(glm::mat4(1.0f));
    MeshData mesh = b.finish(0.08f);
    splitIntoTiles(mesh, kTile);
    return mesh;
}

}  // namespace frontend::meshes
