/*
 * Measures how far two versions of a mesh stray from each other and turns such errors into a
 * choice of version by distance. measureDetailError gives a per-axis error in mesh units,
 * worldError scales it to one length in metres for a placed object, and pickDetail weighs those
 * lengths against what the distance allows. No state is kept between calls.
 */
#include "frontend/render/MeshDetail.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace frontend {
namespace {

// The point of triangle abc nearest to p (regions of the triangle's Voronoi diagram).
glm::vec3 closestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    // vc, vb and va are the unscaled barycentric weights of c, b and a. One at or below zero puts
    // p beyond the opposite edge; the two sign tests beside it keep the foot of the perpendicular
    // between that edge's ends.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// Per axis, the largest offset from a vertex of `from` to the nearest point of `to`.
glm::vec3 oneWay(const MeshData& from, const MeshData& to) {
    glm::vec3 worst(0.0f);
    for (const MeshVertex& v : from.vertices) {
        float best = std::numeric_limits<float>::max();
        glm::vec3 offset(0.0f);
        for (std::size_t i = 0; i + 2 < to.indices.size(); i += 3) {
            const glm::vec3 q =
                closestOnTriangle(v.position, to.vertices[to.indices[i]].position,
                                  to.vertices[to.indices[i + 1]].position, to.vertices[to.indices[i + 2]].position);
            const float d = glm::dot(q - v.position, q - v.position);
            if (d < best) {
                best = d;
                offset = q - v.position;
            }
        }
        // Each axis keeps its own maximum, so the result can mix vertices: offsets (0.3, 0, 0) and
        // (0, 0, 0.4) give (0.3, 0, 0.4).
        worst = glm::max(worst, glm::abs(offset));
    }
    return worst;
}

}  // namespace

glm::vec3 measureDetailError(const MeshData& full, const MeshData& coarse) {
    if (full.indices.empty() || coarse.indices.empty()) return glm::vec3(0.0f);
    // One direction is not enough: a spike missing from the coarse mesh is found only from the
    // full mesh's vertices.
    return glm::max(oneWay(full, coarse), oneWay(coarse, full));
}

int pickDetail(const DetailView& view, float distance, const float* errors, int count) {
    // Off by error * pixelsPerMetre / distance pixels, faded by the fog's exp(-(d * density)^2).
    const float x = distance * view.fogDensity;
    const float seen = view.pixelsPerMetre * std::exp(-x * x);
    const float allowed = kDetailPixels * distance;
    // Without fog, at 935 pixels per metre, an error of 0.1 m passes from 93.5 / 2.5 = 37.4 m on.
    // The walk stops at the first version that fails, which is why errors must grow.
    int pick = 0;
    while (pick + 1 < count && errors[pick + 1] * seen <= allowed) ++pick;
    return pick;
}

float worldError(const glm::mat4& model, glm::vec3 meshError) {
    const glm::vec3 scale(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                          glm::length(glm::vec3(model[2])));
    return glm::length(scale * meshError);
}

}  // namespace frontend
