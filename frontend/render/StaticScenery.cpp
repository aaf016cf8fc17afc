/*
 * Merges the opaque, unpainted renderers of a fixed set of meshes into one world-space vertex
 * buffer per course, split into ranges by material and ground cell. A frame calls beginFrame, then
 * claim for each candidate, and only then merged, anyMerged and visibleRuns, since these compare
 * the claims counted with the pieces merged. A course is drawn merged as a whole or not at all: a
 * missing piece holds it back for that frame, a changed one until forgetScene. Pieces and courses
 * are found by object address, so forgetScene must run before those objects are replaced.
 */
#include "frontend/render/StaticScenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <string_view>
#include <tuple>

#include "frontend/render/GlObjects.h"
#include "frontend/render/MeshLibrary.h"
#include "game/platform/engine/Scene.h"
#include "game/platform/widgets/MeshRenderer.h"

namespace frontend {
namespace {

// Names must be spelled as canonicalMeshId returns them. Pieces keep views into this array and are
// compared by address, so a mesh name needs its one entry here.
constexpr std::array<std::string_view, 12> kStillMeshes = {
    "bank", "rockwall", "tree", "bush", "rock", "log", "barrel", "crate", "buoy", "marker", "island", "cave_ceiling"};

// A baked vertex in 20 bytes instead of 48: the frame streams all of a course's visible
// scenery through the vertex stage, so its size is what the software rasteriser's memory
// traffic pays. The normal packs into 10-bit signed parts and the colour into bytes; the
// paint coordinates are left out (merged pieces are never painted).
struct BakedVertex {
    glm::vec3 position;
    std::uint32_t normal;
    std::uint32_t color;
};

// Rounds to ten signed bits per axis, x lowest: 0.5 becomes 256, and -0.5 becomes -256, masked to
// 0x300. The cast to signed before unsigned keeps the two's complement pattern that the vertex
// attribute expects.
std::uint32_t packNormal(glm::vec3 n) {
    auto part = [](float v) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f))) &
               0x3ffu;
    };
    return part(n.x) | part(n.y) << 10 | part(n.z) << 20;
}

// Rounds to the nearest of 256 steps, so 0.5 is stored as 128; a tint that pushes a channel past 1
// is cut to 255.
std::uint32_t packColor(glm::vec4 c) {
    auto part = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return part(c.r) | part(c.g) << 8 | part(c.b) << 16 | part(c.a) << 24;
}

// The world-space copy of one vertex, lit as the instanced draw lights it.
BakedVertex baked(const MeshVertex& v, const glm::mat4& model, const glm::vec4& tint) {
    const glm::vec3 c0(model[0]), c1(model[1]), c2(model[2]);
    // Built from cross products of the matrix columns instead of the matrix itself, which would
    // tilt normals under uneven scale. The result isn't unit length until it is divided below, and
    // its sign follows the determinant, which the next step corrects.
    glm::vec3 n = glm::cross(c1, c2) * v.normal.x + glm::cross(c2, c0) * v.normal.y + glm::cross(c0, c1) * v.normal.z;
    if (glm::dot(c0, glm::cross(c1, c2)) < 0.0f) n = -n;
    const float length = glm::length(n);
    // A zero normal, from a scale that flattens the mesh, falls back to the unrotated one, so no
    // NaN gets packed.
    return {glm::vec3(model * glm::vec4(v.position, 1.0f)), packNormal(length > 0.0f ? n / length : v.normal),
            packColor(glm::vec4(glm::vec3(v.color) * glm::vec3(tint), v.color.a))};
}

void bindBakedAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(BakedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BakedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(BakedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(BakedVertex, color)));
    // With its array off, attribute 3 reads one constant value for all vertices; a BakedVertex has
    // no data for it.
    glDisableVertexAttribArray(3);
    // Only enabled here, without a pointer: the draw must set the pointers before it uses this
    // vertex array. A divisor of 1 gives all the vertices of an instance the same element.
    for (GLuint i = 4; i <= 8; ++i) {  // the identity instance, pointed at by each draw
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
}

// The still mesh a renderer shows (a view of kStillMeshes), or an empty view.
std::string_view stillMesh(const platform::MeshRenderer& renderer) {
    // Painted or see-through renderers are refused, as a baked vertex carries no paint
    // coordinates. The small margin lets an alpha that rounding left just under 1 pass as opaque.
    if (renderer.material != nullptr || renderer.color.a < 0.999f) return {};
    const auto found = std::find(kStillMeshes.begin(), kStillMeshes.end(), canonicalMeshId(renderer.mesh));
    return found != kStillMeshes.end() ? *found : std::string_view{};
}

}  // namespace

bool StaticScenery::mergeable(const platform::MeshRenderer& renderer) { return !stillMesh(renderer).empty(); }

const platform::SceneObject& StaticScenery::courseOf(const platform::SceneObject& object) {
    // Looks two levels up, so a root object or a child of one is its own course; for root/a/b the
    // course is a.
    const platform::SceneObject* course = &object;
    while (course->parent() && course->parent()->parent()) course = course->parent();
    return *course;
}

void StaticScenery::forgetScene() {
    for (const Course& c : courses_) spareBuffers_.emplace_back(c.vao, c.buffer);
    courses_.clear();
    courseByRoot_.clear();
    pieces_.clear();
}

// Only the count starts over. The broken mark stays, so a course with a changed piece isn't tried
// again each frame.
void StaticScenery::beginFrame() {
    for (Course& c : courses_) c.seen = 0;
}

bool StaticScenery::claim(const platform::Scene& scene, const platform::SceneObject& object, const glm::mat4& model) {
    auto piece = pieces_.find(&object);
    if (piece == pieces_.end()) {
        const platform::SceneObject& root = courseOf(object);
        // Merging again for a late piece would mean rebuilding the whole buffer, so it is left to
        // be drawn as an instance.
        if (courseByRoot_.count(&root)) return false;  // came after its course was merged
        merge(scene, root);
        piece = pieces_.find(&object);
        if (piece == pieces_.end()) return false;
    }
    Course& course = courses_[static_cast<std::size_t>(piece->second.course)];
    if (course.broken) return false;
    const auto* renderer = object.getComponent<platform::MeshRenderer>();
    // stillMesh returns either a view into kStillMeshes or an empty view with a null pointer, so
    // comparing addresses is enough: a new mesh, a material set on the renderer or a lowered alpha
    // all show up as a different pointer.
    if (piece->second.model != model || piece->second.tint != renderer->color ||
        piece->second.mesh.data() != stillMesh(*renderer).data()) {
        course.broken = true;  // something in it moves or changes: its pieces are drawn one by one
        return false;
    }
    // Each piece must be claimed once per frame. A second claim would push the count past the
    // number of pieces and keep the course from being drawn merged.
    ++course.seen;
    return true;
}

// Pieces claimed before another one broke the course were already told true, so the caller has to
// ask here after the walk and draw the instances it kept aside when the answer is no. With 39 of
// 40 pieces found, all 39 go out as instances.
bool StaticScenery::merged(const platform::SceneObject& object) const {
    auto piece = pieces_.find(&object);
    if (piece == pieces_.end()) return false;
    const Course& course = courses_[static_cast<std::size_t>(piece->second.course)];
    return !course.broken && course.seen == course.pieces;
}

bool StaticScenery::anyMerged() const {
    // The test for more than zero pieces matters: an empty course has 0 seen of 0 and would
    // otherwise count as merged.
    return std::any_of(courses_.begin(), courses_.end(),
                       [](const Course& c) { return !c.broken && c.seen == c.pieces && c.pieces > 0; });
}

void StaticScenery::merge(const platform::Scene& scene, const platform::SceneObject& root) {
    const int index = static_cast<int>(courses_.size());
    // Registered before any piece is found, so a course is merged at most once until forgetScene,
    // whatever it turns out to hold.
    courseByRoot_.emplace(&root, index);
    Course course;
    course.root = &root;
    // Vertices by material (highlight, glow), then by cell of the ground.
    using Key = std::tuple<float, float, int, int>;
    std::map<Key, std::vector<BakedVertex>> buckets;
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->destroyPending()) continue;
        const auto* renderer = object->getComponent<platform::MeshRenderer>();
        if (!renderer || !renderer->enabled() || !mergeable(*renderer) || &courseOf(*object) != &root) continue;
        const glm::mat4 model = object->transform().localToWorld();
        const MeshData& mesh = sharedMesh(canonicalMeshId(renderer->mesh));
        const glm::vec3 centre(model * glm::vec4(mesh.center(), 1.0f));
        // floor, not a plain cast, which would round towards zero and make the cells around the
        // origin twice as wide: x = -10 gives cell -1, x = 10 gives cell 0. A mesh goes whole into
        // the cell of its centre, even when it reaches over the edge.
        const Key key{mesh.specular, mesh.emissive, static_cast<int>(std::floor(centre.x / kCellSize)),
                      static_cast<int>(std::floor(centre.z / kCellSize))};
        std::vector<BakedVertex>& bucket = buckets[key];
        for (std::uint32_t i : mesh.indices) bucket.push_back(baked(mesh.vertices[i], model, renderer->color));
        // Keeps what claim compares exactly each frame, so its model argument must equal this
        // localToWorld result.
        pieces_[object.get()] = {index, model, renderer->color, stillMesh(*renderer)};
        ++course.pieces;
    }
    std::vector<BakedVertex> vertices;
    // The map hands out its keys in order, material first, then x and z cell, which places cells
    // of one material side by side in the buffer.
    for (const auto& [key, bucket] : buckets) {
        Range range;
        range.first = static_cast<GLint>(vertices.size());
        range.count = static_cast<GLsizei>(bucket.size());
        range.specular = std::get<0>(key);
        range.emissive = std::get<1>(key);
        // Starts inside out so that the first vertex sets both corners. The bounds come from the
        // vertices, not the ground cell, because pieces may stick out of it.
        glm::vec3 low(1e30f), high(-1e30f);
        for (const BakedVertex& v : bucket) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        range.center = (low + high) * 0.5f;
        range.radius = glm::length(high - low) * 0.5f;
        course.ranges.push_back(range);
        vertices.insert(vertices.end(), bucket.begin(), bucket.end());
    }
    if (!vertices.empty()) {
        if (spareBuffers_.empty()) {
            course.vao = gl_.vertexArray();
            course.buffer = gl_.buffer();
        } else {
            std::tie(course.vao, course.buffer) = spareBuffers_.back();
            spareBuffers_.pop_back();
        }
        glBindVertexArray(course.vao);
        glBindBuffer(GL_ARRAY_BUFFER, course.buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BakedVertex)), vertices.data(),
                     GL_STATIC_DRAW);
        bindBakedAttributes();
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    courses_.push_back(std::move(course));
}

void StaticScenery::visibleRuns(const FrameView& view, std::vector<Run>& runs) const {
    runs.clear();
    for (const Course& course : courses_) {
        if (course.broken || course.seen != course.pieces || course.pieces == 0) continue;
        for (const Range& range : course.ranges) {
            // Measured to the near side of the sphere: a range 130 away with radius 20 counts as
            // 110, so it is still drawn when hiddenBeyond is 120.
            if (!view.sphereVisible(range.center, range.radius) ||
                glm::length(range.center - view.cameraPosition) - range.radius > view.hiddenBeyond) {
                continue;
            }
            Run* last = runs.empty() ? nullptr : &runs.back();
            // A culled cell leaves a gap in the buffer, so the next visible one starts a new run;
            // a change of course or material does too.
            if (last && last->vao == course.vao && last->first + last->count == range.first &&
                last->specular == range.specular && last->emissive == range.emissive) {
                last->count += range.count;  // neighbouring cells of one material: one draw
                continue;
            }
            runs.push_back({course.vao, range.first, range.count, range.specular, range.emissive});
        }
    }
}

}  // namespace frontend
