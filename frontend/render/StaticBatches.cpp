/*
 * Merges the still pieces of a scene into one vertex buffer per course, in world space, and hands
 * back the visible parts as a short list of draws. Baking has three steps: gather reads the scene,
 * build makes the vertices without touching GL, and install uploads them and registers the cells.
 * bake runs them in a row, while prepareAhead puts build on another thread and finishAhead
 * installs what is ready. Each frame runs in the order beginFrame, claim for the pieces, then
 * drawsBaked and visibleRuns, because a cell counts as drawable only once its pieces have been
 * claimed unchanged.
 */
#include "frontend/render/StaticBatches.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <utility>

#include "frontend/render/GlObjects.h"
#include "frontend/render/MeshLibrary.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/widgets/MeshRenderer.h"

namespace frontend {
namespace {

// A baked vertex in 20 bytes instead of 48: the frame streams every visible cell through the
// vertex stage. The normal packs into 10-bit signed parts and the colour into bytes; the
// paint coordinates are left out (baked pieces are never painted).
struct BakedVertex {
    glm::vec3 position;
    std::uint32_t normal;
    std::uint32_t color;
};

std::uint32_t packNormal(glm::vec3 n) {
    auto part = [](float v) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f))) &
               0x3ffu;
    };
    return part(n.x) | part(n.y) << 10 | part(n.z) << 20;
}

// Red goes in the lowest byte, so on a little-endian machine the bytes lie in memory as r, g, b,
// a, the order the attribute reads them in. Values outside 0..1 are clamped first, since a larger
// one would spill into the next channel.
std::uint32_t packColor(glm::vec4 c) {
    auto part = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return part(c.r) | part(c.g) << 8 | part(c.b) << 16 | part(c.a) << 24;
}

// The world-space copy of one vertex, lit as the instanced draw lights it.
BakedVertex baked(const MeshVertex& v, const glm::mat4& model, const glm::vec4& tint) {
    const glm::vec3 c0(model[0]), c1(model[1]), c2(model[2]);
    // The cross products of the model's columns are its inverse transpose times the determinant,
    // so normals stay perpendicular under uneven scale without an inverse. With a scale of (2, 1,
    // 1), the normal (1, 1, 0) becomes (1, 2, 0) before normalising.
    glm::vec3 n = glm::cross(c1, c2) * v.normal.x + glm::cross(c2, c0) * v.normal.y + glm::cross(c0, c1) * v.normal.z;
    // A mirrored model has a negative determinant, which would leave the normal pointing inwards.
    if (glm::dot(c0, glm::cross(c1, c2)) < 0.0f) n = -n;
    // A model flattened along two axes can give a zero vector; the mesh's own normal then stands
    // in, which avoids a division by zero.
    const float length = glm::length(n);
    return {glm::vec3(model * glm::vec4(v.position, 1.0f)), packNormal(length > 0.0f ? n / length : v.normal),
            packColor(glm::vec4(glm::vec3(v.color) * glm::vec3(tint), v.color.a))};
}

// Records the layout in the bound vertex array and ties it to the bound array buffer, so both must
// be bound before the call. The packed normal has to be declared with four components, as GL
// demands for this type.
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
}

// The mesh of a piece drawn at `version`: its own coarsest when it has fewer far versions.
const MeshData& versionOf(const MeshData& mesh, int version) {
    // Version v lives at farVersions[v - 1]. With two far versions, a request for version 3 is cut
    // to 2 and returns index 1.
    if (version == 0 || mesh.farVersions.empty()) return mesh;
    return mesh.farVersions[static_cast<std::size_t>(std::min(version, static_cast<int>(mesh.farVersions.size())) - 1)];
}

}  // namespace

// Looks at the object and all its ancestors, since a component on a parent could move the piece
// too. Only mesh renderers and solid colliders are let through; a trigger or a component of
// another type rules the piece out.
bool StaticBatches::still(const platform::SceneObject& object) {
    for (const platform::SceneObject* o = &object; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            if (dynamic_cast<const platform::MeshRenderer*>(component.get())) continue;
            const auto* collider = dynamic_cast<const platform::Collider*>(component.get());
            if (collider && !collider->isTrigger) continue;
            return false;
        }
    }
    return true;
}

// Climbs to the ancestor just below the top of the hierarchy, which may be the object itself. An
// object without a parent gives null, and null serves as a key like the others, so the parentless
// pieces together form one course.
const platform::SceneObject* StaticBatches::courseOf(const platform::SceneObject& object) {
    if (!object.parent()) return nullptr;
    const platform::SceneObject* course = &object;
    while (course->parent()->parent()) course = course->parent();
    return course;
}

// Bakes on the calling thread every course that has a still piece and no entry yet. A course being
// built ahead already has its entry and is passed over.
void StaticBatches::prepare(const platform::Scene& scene, const PieceMesh& pieceMesh) {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->destroyPending() || pieceMesh(*object) < 0 || !still(*object))
            continue;
        const platform::SceneObject* root = courseOf(*object);
        if (!courseByRoot_.count(root)) bake(scene, root, pieceMesh);
    }
}

void StaticBatches::forgetScene() {
    // A future made by std::async blocks in its destructor until the task ends, so no worker is
    // left running on the old scene's data.
    ahead_.clear();  // waits for a course still being built
    for (const Course& c : courses_) {
        // Each vertex array keeps pointing at its own buffer, so the two are set aside as a pair
        // for install to take up again.
        if (c.vao) spareBuffers_.emplace_back(c.vao, c.buffer);
    }
    courses_.clear();
    cells_.clear();
    courseByRoot_.clear();
    // The keys are object addresses; a leftover entry could match a new object that happens to get
    // the same address.
    pieces_.clear();
}

// Must come before the frame's first claim: counts left from the last frame would push seen past
// pieces, and drawsBaked would then refuse the cell.
void StaticBatches::beginFrame() {
    for (Cell& c : cells_) {
        c.seen = 0;
        c.changed = false;
    }
}

// Returns the piece's cell, or -1 when the piece has no baked copy. A piece of an unknown course
// makes the whole course bake on the spot, which needs the GL context and holds up the frame.
int StaticBatches::claim(const platform::Scene& scene, const platform::SceneObject& object, const glm::mat4& model,
                         const glm::vec4& tint, int mesh, const PieceMesh& pieceMesh) {
    auto piece = pieces_.find(&object);
    if (piece == pieces_.end()) {
        const platform::SceneObject* root = courseOf(object);
        if (courseByRoot_.count(root)) return -1;  // came after its course was baked
        bake(scene, root, pieceMesh);
        piece = pieces_.find(&object);
        // Baking may have left this piece out, for instance because it is not still. Its course
        // now has an entry, so later claims stop at the check above instead of baking again.
        if (piece == pieces_.end()) return -1;
    }
    const Piece& p = piece->second;
    Cell& cell = cells_[static_cast<std::size_t>(p.cell)];
    // Model and tint are already worked into the vertices, so the comparison is exact: the
    // slightest difference makes the baked copy wrong for this frame. Once the piece is back in
    // its baked state, the next frame can use it again.
    if (p.model != model || p.tint != tint || p.mesh != mesh) cell.changed = true;
    ++cell.seen;
    return p.cell;
}

// Only meaningful after the frame's claims are done. A piece that was not claimed, say because it
// was switched off, leaves seen at 0 against pieces at 1, so its baked copy vanishes too.
bool StaticBatches::drawsBaked(int cell) const {
    const Cell& c = cells_[static_cast<std::size_t>(cell)];
    return !c.changed && c.seen == c.pieces;
}

// One piece as gather found it, with model and tint copied so that build need not go back to the
// scene. The object pointer serves only as the key in pieces_, while the mesh data must stay in
// place until build has finished.
struct StaticBatches::Source {
    const platform::SceneObject* object;
    const MeshData* mesh;
    int meshIndex;
    glm::mat4 model;
    glm::vec4 tint;
    int material;
};

// What a course's baking makes before the GL part: its pieces in cell order, their vertices
// and where each version, material and cell lies among them, and each cell's bounds.
struct StaticBatches::Built {
    std::vector<Source> sources;
    std::vector<Material> materials;
    // Indexed by (version * materials + material) * cells + cell. With 2 materials and 10 cells,
    // version 1, material 1, cell 3 is entry 33.
    std::vector<Range> ranges;
    std::vector<BakedVertex> vertices;
    std::vector<glm::vec3> low, high;
    std::vector<std::array<float, kMaxVersions>> errors;
};

StaticBatches::StaticBatches(GlObjects& gl) : gl_(gl) {}
StaticBatches::~StaticBatches() = default;  // waits for a course still being built

// The only baking step that reads the scene, so it runs on the caller's thread even when build
// does not. The result may hold no pieces, and the later steps accept that.
std::unique_ptr<StaticBatches::Built> StaticBatches::gather(const platform::Scene& scene,
                                                            const platform::SceneObject* root,
                                                            const PieceMesh& pieceMesh) {
    courseByRoot_.emplace(root, -1);  // no second baking, also while this one is built
    auto built = std::make_unique<Built>();
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->destroyPending()) continue;
        const int mesh = pieceMesh(*object);
        if (mesh < 0 || courseOf(*object) != root || !still(*object)) continue;
        const MeshData& data = sharedMesh(meshIds()[static_cast<std::size_t>(mesh)]);
        if (data.indices.empty()) continue;
        const glm::mat4 model = object->transform().localToWorld();
        // Pieces share a material only when specular and emissive match exactly; otherwise a new
        // entry is added at the end. Fewer materials mean longer runs when drawing.
        int material = 0;
        while (material < static_cast<int>(built->materials.size()) &&
               (built->materials[static_cast<std::size_t>(material)].specular != data.specular ||
                built->materials[static_cast<std::size_t>(material)].emissive != data.emissive)) {
            ++material;
        }
        if (material == static_cast<int>(built->materials.size()))
            built->materials.push_back({data.specular, data.emissive});
        // The renderer is used without a check, so pieceMesh must return an index only for objects
        // that have a MeshRenderer.
        built->sources.push_back(
            {object.get(), &data, mesh, model, object->getComponent<platform::MeshRenderer>()->color, material});
    }
    return built;
}

// Works on b and the shared mesh data alone and makes no GL call, which is what lets prepareAhead
// run it on another thread.
void StaticBatches::build(Built& b) {
    // One cell per piece, by mesh and then in the order the course lays them out: along its
    // lane, so the pieces in view are mostly neighbours in the buffer at the same version and
    // go out in a few runs.
    std::stable_sort(b.sources.begin(), b.sources.end(),
                     [](const Source& x, const Source& y) { return x.meshIndex < y.meshIndex; });
    const int order = static_cast<int>(b.sources.size());
    const int materials = static_cast<int>(b.materials.size());
    // A cell holds one piece and so fills just one of its material slots; the others stay empty
    // and end up as ranges with a count of 0.
    std::vector<std::vector<const Source*>> byCell(static_cast<std::size_t>(order * materials));
    b.errors.assign(static_cast<std::size_t>(order), {});
    for (int index = 0; index < order; ++index) {
        const Source& s = b.sources[static_cast<std::size_t>(index)];
        byCell[static_cast<std::size_t>(index * materials + s.material)].push_back(&s);
        auto& error = b.errors[static_cast<std::size_t>(index)];
        // Version 0 is the full mesh and keeps an error of 0. A mesh with fewer far versions
        // repeats its coarsest one's error for the rest.
        for (int v = 1; v < kMaxVersions; ++v)
            error[static_cast<std::size_t>(v)] =
                std::max(error[static_cast<std::size_t>(v)], worldError(s.model, versionOf(*s.mesh, v).detailError));
    }
    // Bounds start inside out, so the first vertex sets both corners.
    b.low.assign(static_cast<std::size_t>(order), glm::vec3(1e30f));
    b.high.assign(static_cast<std::size_t>(order), glm::vec3(-1e30f));
    b.ranges.resize(static_cast<std::size_t>(kMaxVersions * materials * order));
    // This nesting is what lets visibleRuns join cells: those of one version and material lie end
    // to end. If cells 4 and 6 use material 0 and cell 5 uses material 1, cell 5 has an empty
    // range under material 0, and 6 still starts where 4 ends.
    for (int v = 0; v < kMaxVersions; ++v) {
        for (int m = 0; m < materials; ++m) {
            for (int c = 0; c < order; ++c) {
                Range& range = b.ranges[static_cast<std::size_t>((v * materials + m) * order + c)];
                range.first = static_cast<GLint>(b.vertices.size());
                for (const Source* s : byCell[static_cast<std::size_t>(c * materials + m)]) {
                    const MeshData& data = versionOf(*s->mesh, v);
                    // One vertex is written per index, so the runs can be drawn without an index
                    // buffer, at the price of repeating shared vertices.
                    for (std::uint32_t i : data.indices)
                        b.vertices.push_back(baked(data.vertices[i], s->model, s->tint));
                }
                range.count = static_cast<GLsizei>(b.vertices.size()) - range.first;
                if (v != 0) continue;
                for (std::size_t i = static_cast<std::size_t>(range.first); i < b.vertices.size(); ++i) {
                    b.low[static_cast<std::size_t>(c)] =
                        glm::min(b.low[static_cast<std::size_t>(c)], b.vertices[i].position);
                    b.high[static_cast<std::size_t>(c)] =
                        glm::max(b.high[static_cast<std::size_t>(c)], b.vertices[i].position);
                }
            }
        }
    }
}

// Needs the GL context and a finished build. It moves the materials and ranges out of b, which is
// of no further use afterwards.
void StaticBatches::install(const platform::SceneObject* root, Built& b) {
    const int courseIndex = static_cast<int>(courses_.size());
    // Replaces the -1 that gather entered. The index stays right only because the course is
    // appended to courses_ at the end, with nothing else added in between.
    courseByRoot_[root] = courseIndex;
    Course course;
    course.firstCell = static_cast<int>(cells_.size());
    const int order = static_cast<int>(b.sources.size());
    course.cellCount = order;
    course.materials = std::move(b.materials);
    course.ranges = std::move(b.ranges);
    cells_.resize(cells_.size() + static_cast<std::size_t>(order));
    for (int c = 0; c < order; ++c) {
        const Source& s = b.sources[static_cast<std::size_t>(c)];
        Cell& cell = cells_[static_cast<std::size_t>(course.firstCell + c)];
        cell.course = courseIndex;
        cell.pieces = 1;
        for (int v = 1; v < kMaxVersions; ++v)
            cell.error[v] = b.errors[static_cast<std::size_t>(c)][static_cast<std::size_t>(v)];
        pieces_[s.object] = {course.firstCell + c, s.meshIndex, s.model, s.tint};
        // The far versions keep within the full one's bounds, give or take their error.
        cell.center = (b.low[static_cast<std::size_t>(c)] + b.high[static_cast<std::size_t>(c)]) * 0.5f;
        // Half the box's diagonal, widened by the last version's error: a 6 by 8 by 0 box with an
        // error of 0.2 gets 5 + 0.2 = 5.2.
        cell.radius = glm::length(b.high[static_cast<std::size_t>(c)] - b.low[static_cast<std::size_t>(c)]) * 0.5f +
                      cell.error[kMaxVersions - 1];
    }
    // A course without vertices keeps vao 0 and is skipped when drawing, but stays registered so
    // that it is not baked over and over.
    if (!b.vertices.empty()) {
        if (spareBuffers_.empty()) {
            course.vao = gl_.vertexArray();
            course.buffer = gl_.buffer();
        } else {
            std::tie(course.vao, course.buffer) = spareBuffers_.back();
            spareBuffers_.pop_back();
        }
        glBindVertexArray(course.vao);
        glBindBuffer(GL_ARRAY_BUFFER, course.buffer);
        // On a spare buffer this replaces the old contents and size, so the new course may be
        // larger or smaller than the last.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(BakedVertex)),
                     b.vertices.data(), GL_STATIC_DRAW);
        bindBakedAttributes();
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    courses_.push_back(std::move(course));
}

void StaticBatches::bake(const platform::Scene& scene, const platform::SceneObject* root, const PieceMesh& pieceMesh) {
    const std::unique_ptr<Built> built = gather(scene, root, pieceMesh);
    build(*built);
    install(root, *built);
}

void StaticBatches::prepareAhead(const platform::Scene& scene, const PieceMesh& pieceMesh) {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->destroyPending() || pieceMesh(*object) < 0 || !still(*object))
            continue;
        const platform::SceneObject* root = courseOf(*object);
        if (courseByRoot_.count(root)) continue;
        // Shared rather than unique, because the task below both captures the result and returns
        // it from a lambda whose captures are const.
        std::shared_ptr<Built> built = gather(scene, root, pieceMesh);
        // The async policy matters: a deferred task would never report ready to the zero-length
        // wait in finishAhead, and its course would never be installed.
        ahead_.push_back({root, std::async(std::launch::async, [built] {
                              build(*built);
                              return built;
                          })});
    }
}

// Polls without blocking and returns true once nothing is waiting. Courses go in strictly in the
// order they were started, so a slow one holds back finished ones behind it. Until its course is
// installed, claim returns -1 for a piece.
bool StaticBatches::finishAhead() {
    while (!ahead_.empty()) {
        Ahead& next = ahead_.front();
        if (next.built.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        // get() empties the future, so it can be called only once; the pointer it returns lives
        // until install is done.
        install(next.root, *next.built.get());
        ahead_.erase(ahead_.begin());
    }
    return true;
}

// Made on the first call and kept, also across forgetScene. It gives a caller an array with the
// baked layout before there is a course; its three vertices coincide, so the triangle has no area.
GLuint StaticBatches::warmArray() {
    if (warmArray_) return warmArray_;
    warmArray_ = gl_.vertexArray();
    const BakedVertex triangle[3] = {};
    glBindVertexArray(warmArray_);
    glBindBuffer(GL_ARRAY_BUFFER, gl_.buffer());
    glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
    bindBakedAttributes();
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return warmArray_;
}

void StaticBatches::visibleRuns(const FrameView& view, const DetailView& detail, std::vector<Run>& runs) {
    runs.clear();
    for (const Course& course : courses_) {
        if (!course.vao) continue;
        bool any = false;
        for (int c = 0; c < course.cellCount; ++c) {
            Cell& cell = cells_[static_cast<std::size_t>(course.firstCell + c)];
            // Marks the cell as not drawn, so that a version from an earlier frame is not picked
            // up by the loops below.
            cell.version = -1;
            if (!drawsBaked(course.firstCell + c)) continue;
            // Measured to the near side of the bounding sphere, so it turns negative with the
            // camera inside; picking the detail treats that as 0. A cell centred 50 away with
            // radius 5 counts as 45 and is kept if hiddenBeyond is 45 or more.
            const float distance = glm::length(cell.center - view.cameraPosition) - cell.radius;
            if (!view.sphereVisible(cell.center, cell.radius) || distance > view.hiddenBeyond) continue;
            cell.distance = distance;
            cell.version = pickDetail(detail, std::max(distance, 0.0f), cell.error, kMaxVersions);
            any = true;
        }
        if (!any) continue;
        const int materials = static_cast<int>(course.materials.size());
        for (int v = 0; v < kMaxVersions; ++v) {
            for (int m = 0; m < materials; ++m) {
                for (int c = 0; c < course.cellCount; ++c) {
                    if (cells_[static_cast<std::size_t>(course.firstCell + c)].version != v) continue;
                    const Range& range = course.range(v, m, c);
                    if (range.count == 0) continue;
                    Run* last = runs.empty() ? nullptr : &runs.back();
                    const Material& material = course.materials[static_cast<std::size_t>(m)];
                    const float distance = cells_[static_cast<std::size_t>(course.firstCell + c)].distance;
                    // The loops follow the buffer's order, so only the last run can adjoin this
                    // range. A run of 36 vertices from 300 takes in a range that starts at 336,
                    // provided the array and material match.
                    if (last && last->vao == course.vao && last->first + last->count == range.first &&
                        last->specular == material.specular && last->emissive == material.emissive) {
                        last->count += range.count;  // neighbouring cells: one draw
                        // Cells in a run differ in distance, and the sort below places the whole
                        // run by its closest one.
                        last->nearest = std::min(last->nearest, distance);
                        continue;
                    }
                    runs.push_back(
                        {course.vao, range.first, range.count, material.specular, material.emissive, distance});
                }
            }
        }
    }
    // Nearest first: llvmpipe rejects a pixel behind what is drawn before its shading and
    // writing, and a cave's walls hide one another (9M instructions fewer a cave frame at
    // 1080p). A finer order, cell by cell, saved under 1M more for ten times the draws.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        // Array and first vertex break ties, so runs at equal distance keep the same order from
        // frame to frame.
        return std::tie(a.nearest, a.vao, a.first) < std::tie(b.nearest, b.vao, b.first);
    });
}

}  // namespace frontend
