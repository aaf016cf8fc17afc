/*
 * Generates placement matrices and simple parts that are written straight into a caller's
 * MeshBuilder. Beams and rods build their part at the local origin along y and let frameAlong
 * carry it to its two points; the conifer does the same with placeAt. These parts replace the
 * builder's transform and leave it at the identity, so a transform set before the call must be set
 * again. The subdivided box sets none.
 */
#include "frontend/render/MeshShapes.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

namespace frontend::meshes {

// The axis must not be zero, since normalizing it would give NaN; beam and rod return before
// calling for that reason.
glm::mat4 frameAlong(glm::vec3 origin, glm::vec3 axis) {
    const glm::vec3 d = glm::normalize(axis);
    // The helper vector must not be parallel to d, or the cross product vanishes. An axis of +Y
    // takes z and yields the identity rotation; an axis of +Z takes x instead.
    const glm::vec3 ref = std::abs(d.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const glm::vec3 c0 = glm::normalize(glm::cross(d, ref));
    const glm::vec3 c2 = glm::cross(c0, d);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(c0, 0.0f);
    m[1] = glm::vec4(d, 0.0f);
    m[2] = glm::vec4(c2, 0.0f);
    m[3] = glm::vec4(origin, 1.0f);
    return m;
}

void beam(MeshBuilder& b, glm::vec3 from, glm::vec3 to, float thickness) {
    const float length = glm::length(to - from);
    if (length <= 0.0f) return;
    b.setTransform(frameAlong(from, to - from));
    // Centred half way up, so the box runs from y = 0 at one end to y = length at the other.
    b.box({0.0f, length * 0.5f, 0.0f}, {thickness, length, thickness});
    b.resetTransform();
}

void rod(MeshBuilder& b, glm::vec3 from, glm::vec3 to, float radius, int segments) {
    const float length = glm::length(to - from);
    if (length <= 0.0f) return;
    b.setTransform(frameAlong(from, to - from));
    b.cylinder({0.0f, 0.0f, 0.0f}, radius, length, segments);
    b.resetTransform();
}

glm::mat4 placeAt(glm::vec3 position, float yawRadians, glm::vec3 scale) {
    // A positive yaw turns +Z toward +X, as the world's rotations do.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    // Applied to a vertex in reverse order: scaled, then turned, then moved, so the position is
    // not affected by the scale.
    m = glm::rotate(m, yawRadians, glm::vec3(0, 1, 0));
    return glm::scale(m, scale);
}

}  // namespace frontend::meshes

namespace frontend::meshes {

float scatter(int index, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(index) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 2246822519u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    h *= 3266489917u;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly, so the largest result is 16777215/16777216 and rounding
    // never reaches 1.
    return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

void subdividedBox(MeshBuilder& b, glm::vec3 center, glm::vec3 size, glm::ivec3 cells, bool bottom, bool minusX) {
    const glm::vec3 h = size * 0.5f;
    // Each face: an origin corner and two edge vectors, with the cell counts along them.
    struct Face {
        glm::vec3 origin, u, v;
        int nu, nv;
    };
    const Face faces[6] = {
        {{-h.x, -h.y, -h.z}, {0, 0, size.z}, {0, size.y, 0}, cells.z, cells.y},
        {{h.x, -h.y, -h.z}, {0, size.y, 0}, {0, 0, size.z}, cells.y, cells.z},
        {{-h.x, -h.y, -h.z}, {0, size.y, 0}, {size.x, 0, 0}, cells.y, cells.x},
        {{-h.x, -h.y, h.z}, {size.x, 0, 0}, {0, size.y, 0}, cells.x, cells.y},
        {{-h.x, -h.y, -h.z}, {size.x, 0, 0}, {0, 0, size.z}, cells.x, cells.z},
        {{-h.x, h.y, -h.z}, {0, 0, size.z}, {size.x, 0, 0}, cells.z, cells.x},
    };
    for (const Face& f : faces) {
        // Entry 4 is the face at the lowest y and entry 0 the one at the lowest x, so the order of
        // the table matters here.
        if ((!bottom && &f == &faces[4]) || (!minusX && &f == &faces[0])) continue;
        for (int i = 0; i < f.nu; ++i) {
            for (int j = 0; j < f.nv; ++j) {
                auto at = [&](int a, int c) {
                    return center + f.origin + f.u * (static_cast<float>(a) / static_cast<float>(f.nu)) +
                           f.v * (static_cast<float>(c) / static_cast<float>(f.nv));
                };
                b.triangleFacingAway(at(i, j), at(i + 1, j), at(i + 1, j + 1), center);
                b.triangleFacingAway(at(i, j), at(i + 1, j + 1), at(i, j + 1), center);
            }
        }
    }
}

void conifer(MeshBuilder& b, glm::vec3 base, float height, float yaw, int detail) {
    const glm::mat4 saved = glm::mat4(1.0f);
    // The tree is modelled 8 units tall (top tier at 5.2 plus 2.8) and scaled evenly: a height of
    // 4 halves its widest radius from 2.3 to 1.15.
    b.setTransform(placeAt(base, yaw, glm::vec3(height / 8.0f)));
    b.setColor({0.36f, 0.24f, 0.14f});
    // The trunk is an open tube: its foot is in the ground and its top inside the lowest cone.
    if (detail < 3) b.lathe({{0.28f, -0.3f}, {0.28f, 1.7f}}, 5 - detail);
    const glm::vec3 greens[3] = {{0.11f, 0.30f, 0.13f}, {0.13f, 0.36f, 0.15f}, {0.16f, 0.42f, 0.17f}};
    const float bases[3] = {1.2f, 3.3f, 5.2f};
    const float radii[3] = {2.3f, 1.8f, 1.2f};
    const float heights[3] = {3.4f, 3.0f, 2.8f};
    if (detail >= 2) {
        b.setColor(greens[1]);
        // One cone spans all tiers, from 1.2 up to 8.0, so the silhouette keeps its height and
        // greatest width.
        b.cone({0.0f, bases[0], 0.0f}, radii[0], bases[2] + heights[2] - bases[0], detail == 2 ? 5 : 4);
    } else {
        for (int i = 0; i < 3; ++i) {
            b.setColor(greens[i]);
            b.cone({0.0f, bases[i], 0.0f}, radii[i], heights[i], detail == 0 ? 7 : 5);
        }
    }
    b.setTransform(saved);
}

}  // namespace frontend::meshes
