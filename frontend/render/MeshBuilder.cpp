/*
 * Generates triangle meshes from simple solids, lofted sections and height fields. The shapes all
 * end in triangle(), which bends and transforms the corners and hands them to emit() for a flat
 * normal, a colour and texture coordinates. Vertices pile up in the builder until finish() moves
 * them out with their bounds. A finished mesh can then go through splitIntoTiles, which regroups
 * its triangles into square tiles that can be culled and drawn separately. The noise function
 * stands apart and depends on nothing but its argument.
 */
#include "frontend/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>
#include <limits>

namespace frontend {
namespace {

// Hashes a grid point to a repeatable value from -1 to 1: the low 16 bits are scaled, 0 giving -1
// and 65535 giving 65535 / 32767.5 - 1 = 1. The arithmetic is unsigned because its overflow wraps
// by definition, which also makes negative coordinates valid.
float latticeValue(int x, int y, int z) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(z) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
}

// The slope is zero at 0 and at 1, so neighbouring noise cells meet without a crease.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

// Blends the values at the eight corners of the cell around p, along x, then y, then z. Floor
// rather than truncation keeps the fraction in range below zero: -0.3 lies in cell -1 at 0.7. At
// whole coordinates the result is the grid point's own value.
float shapeNoise(glm::vec3 p) {
    const glm::vec3 cell = glm::floor(p);
    const glm::vec3 f = p - cell;
    const int x = static_cast<int>(cell.x);
    const int y = static_cast<int>(cell.y);
    const int z = static_cast<int>(cell.z);
    const float u = smooth(f.x);
    const float v = smooth(f.y);
    const float w = smooth(f.z);
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    const float x00 = lerp(latticeValue(x, y, z), latticeValue(x + 1, y, z), u);
    const float x10 = lerp(latticeValue(x, y + 1, z), latticeValue(x + 1, y + 1, z), u);
    const float x01 = lerp(latticeValue(x, y, z + 1), latticeValue(x + 1, y, z + 1), u);
    const float x11 = lerp(latticeValue(x, y + 1, z + 1), latticeValue(x + 1, y + 1, z + 1), u);
    return lerp(lerp(x00, x10, v), lerp(x01, x11, v), w);
}

// The bend comes first and sees the shape's untransformed coordinates. For cylinder, cone and
// sphere these are relative to their own base or centre, because that offset sits in transform_; a
// box passes its centre in the points themselves.
glm::vec3 MeshBuilder::place(glm::vec3 p) const {
    const glm::vec3 bent = deform_ ? deform_(p) : p;
    return glm::vec3(base_ * transform_ * glm::vec4(bent, 1.0f));
}

// A mirroring transform reverses the winding, which would turn the face inwards; swapping two
// corners beforehand cancels that.
void MeshBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const bool mirrored = glm::determinant(glm::mat3(base_ * transform_)) < 0.0f;
    if (mirrored) std::swap(b, c);
    emit(place(a), place(b), place(c));
}

// The corners must follow one another around the edge, since the quad is cut along a-c.
void MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

// Chooses the winding by comparing the normal with the direction from `inside` to the triangle's
// middle. The test uses untransformed points, so triangle() still has its mirroring to correct.
// `inside` must lie behind the face, as the middle of a convex shape does.
void MeshBuilder::triangleFacingAway(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) std::swap(b, c);
    triangle(a, b, c);
}

// Takes points already placed, so the normal is right under bending and uneven scaling as well.
void MeshBuilder::emit(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    // Written as a negation so that a NaN length is dropped too.
    if (!(length > 1e-9f)) return;  // degenerate (a pole of a lathe, say)
    const glm::vec3 normal = n / length;
    // The colour is asked for once per triangle, at its middle, so a face has a single colour;
    // alpha still comes from color_.
    const glm::vec4 color = colorOf_ ? glm::vec4(colorOf_((a + b + c) / 3.0f, normal), color_.a) : color_;
    for (const glm::vec3& p : {a, b, c}) {
        MeshVertex v;
        v.position = p;
        v.normal = normal;
        v.color = color;
        v.uv = uvMapping_ ? uvMapping_(p) : glm::vec2(p.z, p.y) * 0.5f;
        // Corners are not shared between triangles, as each needs its own face's normal. The index
        // is taken before the vertex is added, so it equals the vertex's position in the list.
        mesh_.indices.push_back(static_cast<std::uint32_t>(mesh_.vertices.size()));
        mesh_.vertices.push_back(v);
    }
}

void MeshBuilder::box(glm::vec3 c, glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    // The three bits of i choose the side on x, y and z: corner 5 (binary 101) is +x, -y, +z.
    auto corner = [&](int i) {
        return c + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    };
    // Each row goes around one face, so its first and third corners span the diagonal. The
    // direction of travel does not matter, as triangleFacingAway settles the winding.
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : faces) {
        triangleFacingAway(corner(f[0]), corner(f[1]), corner(f[2]), c);
        triangleFacingAway(corner(f[0]), corner(f[2]), corner(f[3]), c);
    }
}

// Turns the profile, given as (radius, y) points, around the y axis. Faces look outwards when the
// profile runs up the outside from bottom to top; the reverse order would turn them inwards. Where
// a radius is 0, one of the two triangles collapses and emit() drops it.
void MeshBuilder::lathe(const std::vector<glm::vec2>& profile, int segments, float startAngle) {
    auto at = [&](std::size_t k, int j) {
        const float angle = startAngle + glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
        return glm::vec3(profile[k].x * std::cos(angle), profile[k].y, profile[k].x * std::sin(angle));
    };
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        for (int j = 0; j < segments; ++j) {
            triangle(at(k, j), at(k + 1, j), at(k, j + 1));
            triangle(at(k, j + 1), at(k + 1, j), at(k + 1, j + 1));
        }
    }
}

void MeshBuilder::cylinder(glm::vec3 base, float radius, float height, int segments) {
    const glm::mat4 saved = transform_;
    // Replacing the translation column alone moves the origin to `base` as seen through the
    // current transform, keeping its rotation and scale. The saved matrix goes back afterwards, so
    // the caller's transform is unchanged.
    transform_[3] = saved * glm::vec4(base, 1.0f);
    // Starting and ending at radius 0 closes the cylinder with a bottom and a top cap.
    lathe({{0.0f, 0.0f}, {radius, 0.0f}, {radius, height}, {0.0f, height}}, segments);
    transform_ = saved;
}

void MeshBuilder::cone(glm::vec3 base, float radius, float height, int segments) {
    const glm::mat4 saved = transform_;
    transform_[3] = saved * glm::vec4(base, 1.0f);
    lathe({{0.0f, 0.0f}, {radius, 0.0f}, {0.0f, height}}, segments);
    transform_ = saved;
}

void MeshBuilder::sphere(glm::vec3 center, float radius, int segments, int rings) {
    std::vector<glm::vec2> profile;
    // Runs from the south pole to the north, the order lathe needs. With radius 1 and 4 rings the
    // points are (0, -1), (0.71, -0.71), (1, 0), (0.71, 0.71) and (0, 1).
    for (int i = 0; i <= rings; ++i) {
        const float a = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::sin(a), -radius * std::cos(a)});
    }
    const glm::mat4 saved = transform_;
    transform_[3] = saved * glm::vec4(center, 1.0f);
    lathe(profile, segments);
    transform_ = saved;
}

// Joins point j of one section to point j of the next. It needs at least two sections, one z for
// each, and the same number of points in all of them.
void MeshBuilder::loft(const std::vector<float>& z, const std::vector<std::vector<glm::vec2>>& sections) {
    auto centroid = [&](std::size_t i) {
        glm::vec2 sum{0.0f};
        for (const glm::vec2& p : sections[i]) sum += p;
        return glm::vec3(sum / static_cast<float>(sections[i].size()), z[i]);
    };
    for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
        const std::size_t n = sections[i].size();
        // The midpoint between the two centroids serves as the inner point, so sections should be
        // roughly convex around their centroid for the walls to face outwards.
        const glm::vec3 inside = (centroid(i) + centroid(i + 1)) * 0.5f;
        for (std::size_t j = 0; j < n; ++j) {
            const std::size_t k = (j + 1) % n;
            const glm::vec3 a(sections[i][j], z[i]);
            const glm::vec3 b(sections[i][k], z[i]);
            const glm::vec3 c(sections[i + 1][k], z[i + 1]);
            const glm::vec3 d(sections[i + 1][j], z[i + 1]);
            triangleFacingAway(a, b, c, inside);
            triangleFacingAway(a, c, d, inside);
        }
    }
    const std::size_t last = sections.size() - 1;
    // Both ends are closed by a fan of triangles around the section's centroid.
    for (std::size_t end : {std::size_t{0}, last}) {
        const glm::vec3 c = centroid(end);
        const glm::vec3 inside = centroid(end == 0 ? 1 : last - 1);
        const std::size_t n = sections[end].size();
        for (std::size_t j = 0; j < n; ++j) {
            const glm::vec3 a(sections[end][j], z[end]);
            const glm::vec3 b(sections[end][(j + 1) % n], z[end]);
            // The cap lies in the section's plane: its outside is away from the neighbour section.
            const glm::vec3 n3 = glm::cross(a - c, b - c);
            if (glm::dot(n3, c - inside) < 0.0f)
                triangle(c, b, a);
            else
                triangle(c, a, b);
        }
    }
}

// The second component of min and max is z. Corners shared by cells are computed again for each
// cell, so `height` must give the same answer for the same point or cracks open. With max above
// min, the winding makes the faces look up.
void MeshBuilder::terrain(glm::vec2 min, glm::vec2 max, int cellsX, int cellsZ,
                          const std::function<float(float, float)>& height) {
    const glm::vec2 step = (max - min) / glm::vec2(static_cast<float>(cellsX), static_cast<float>(cellsZ));
    auto at = [&](int i, int j) {
        const float x = min.x + step.x * static_cast<float>(i);
        const float zz = min.y + step.y * static_cast<float>(j);
        return glm::vec3(x, height(x, zz), zz);
    };
    for (int i = 0; i < cellsX; ++i) {
        for (int j = 0; j < cellsZ; ++j) {
            const glm::vec3 p00 = at(i, j), p10 = at(i + 1, j), p01 = at(i, j + 1), p11 = at(i + 1, j + 1);
            triangle(p00, p01, p10);
            triangle(p10, p01, p11);
        }
    }
}

// Leaves the builder with an empty mesh, ready for another, while its transform and colour
// settings stay. A mesh without vertices returns before the bounds are computed and keeps its
// default ones.
MeshData MeshBuilder::finish(float specular, float emissive) {
    MeshData out = std::move(mesh_);
    mesh_ = MeshData{};
    out.specular = specular;
    out.emissive = emissive;
    if (out.vertices.empty()) return out;
    glm::vec3 lo(std::numeric_limits<float>::max());
    // The negated maximum is the lowest float; numeric_limits::min() would be the smallest
    // positive one.
    glm::vec3 hi(-std::numeric_limits<float>::max());
    for (const MeshVertex& v : out.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    out.boundsMin = lo;
    out.boundsMax = hi;
    return out;
}

}  // namespace frontend

namespace frontend {

// Reorders the indices and leaves the vertices alone. A triangle belongs to the tile holding its
// middle, so it is drawn once even when it crosses a border, and a chunk's bounds may reach beyond
// its tile. tileSize must be positive.
void splitIntoTiles(MeshData& mesh, float tileSize) {
    struct Tri {
        long long tx, tz;
        std::uint32_t first;
        bool sameTile(const Tri& o) const { return tx == o.tx && tz == o.tz; }
    };
    std::vector<Tri> tris;
    tris.reserve(mesh.indices.size() / 3);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 c = (mesh.vertices[mesh.indices[i]].position + mesh.vertices[mesh.indices[i + 1]].position +
                             mesh.vertices[mesh.indices[i + 2]].position) /
                            3.0f;
        // Floor keeps tiles equal in size across zero: with 50-unit tiles, x = -10 falls in tile
        // -1, where truncation would put it in tile 0.
        const auto tx = static_cast<long long>(std::floor(c.x / tileSize));
        const auto tz = static_cast<long long>(std::floor(c.z / tileSize));
        tris.push_back({tx, tz, static_cast<std::uint32_t>(i)});
    }
    // Rows of tiles along x: neighbours in a row follow each other in the buffer, so a camera
    // looking down the course sees runs of them it can draw at once.
    std::stable_sort(tris.begin(), tris.end(),
                     [](const Tri& a, const Tri& b) { return a.tz != b.tz ? a.tz < b.tz : a.tx < b.tx; });
    std::vector<std::uint32_t> sorted;
    sorted.reserve(mesh.indices.size());
    mesh.chunks.clear();
    // The inner loop advances t. It takes at least one triangle, because `tile` is a copy of the
    // one at t, so the outer loop comes to an end.
    for (std::size_t t = 0; t < tris.size();) {
        MeshChunk chunk;
        chunk.firstIndex = sorted.size();
        glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        const Tri tile = tris[t];
        chunk.tile = {static_cast<int>(tile.tx), static_cast<int>(tile.tz)};
        for (; t < tris.size() && tris[t].sameTile(tile); ++t) {
            for (std::uint32_t k = 0; k < 3; ++k) {
                const std::uint32_t index = mesh.indices[tris[t].first + k];
                sorted.push_back(index);
                lo = glm::min(lo, mesh.vertices[index].position);
                hi = glm::max(hi, mesh.vertices[index].position);
            }
        }
        chunk.indexCount = sorted.size() - chunk.firstIndex;
        // A sphere around the chunk's box, in the form FrameView::sphereVisible tests: a flat box
        // of 6 x 0 x 8 has a diagonal of 10 and so a radius of 5.
        chunk.center = (lo + hi) * 0.5f;
        chunk.radius = glm::length(hi - lo) * 0.5f;
        mesh.chunks.push_back(chunk);
    }
    mesh.indices = std::move(sorted);
}

}  // namespace frontend
