#pragma once
// Still scenery (banks, rock walls, trees, marker buoys...) baked per course into one
// world-space buffer, in its full and far versions, when the course is first shown. Each piece
// is a cell of its own, culled and given a version on its own as an instance would be (coarser
// cells send more vertices than they save); the cells go by mesh and then by the order in
// which the course lays its pieces out, along the lane, so those in view are mostly neighbours
// in the buffer and a frame draws one call per run of them (same version and material) instead
// of one instance per piece.
//
// "Still" is read off the scene: an object that nothing can move, hide or change on its own
// has no component, on itself or above it, but mesh renderers and solid colliders (coins,
// gates and obstacles carry behaviours or triggers). Each frame the walk over the scene
// checks every baked piece is still there, unmoved and unchanged; a cell whose pieces are not
// all found so is not drawn baked that frame: the pieces that are there go out as instances,
// so a piece switched off disappears and one moved shows where it is. The scene graph is left
// as it is. Needs a current GL context.
#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <future>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "frontend/render/FrameView.h"
#include "frontend/render/MeshData.h"
#include "frontend/render/MeshDetail.h"

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace frontend {

class GlObjects;

class StaticBatches {
public:
    static constexpr int kMaxVersions = kMeshVersions;

    explicit StaticBatches(GlObjects& gl);
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    // Nothing on the object or above it that could move, hide or change it.
    static bool still(const platform::SceneObject& object);
    // The course an object belongs to: its ancestor just under a root object; null for the
    // root objects themselves, which are baked together.
    static const platform::SceneObject* courseOf(const platform::SceneObject& object);

    // The mesh a piece of a course shows (an index of meshIds()), or -1 for an object a batch
    // must not hold. Asked of every object of a course when the course is baked.
    using PieceMesh = std::function<int(const platform::SceneObject&)>;

    void forgetScene();
    // Bakes the courses of the active pieces that are not baked yet (a course shown later is
    // baked when it is first seen).
    void prepare(const platform::Scene& scene, const PieceMesh& pieceMesh);
    // The same with the CPU's part (the vertices, 5 ms for a course) on a thread of its own:
    // the courses are read here and left to `finishAhead`, drawn piece by piece until then.
    void prepareAhead(const platform::Scene& scene, const PieceMesh& pieceMesh);
    // Uploads and takes on what prepareAhead had built, once it is: false while some is not.
    bool finishAhead();
    void beginFrame();
    // For an active object showing still scenery: the cell that holds it (its instance is
    // held back until `drawsBaked` says whether the cell is drawn baked this frame), or -1
    // when no batch holds it. Bakes the object's course on first sight.
    int claim(const platform::Scene& scene, const platform::SceneObject& object, const glm::mat4& model,
              const glm::vec4& tint, int mesh, const PieceMesh& pieceMesh);
    // After the walk: whether every piece of the cell was found as it was baked.
    bool drawsBaked(int cell) const;

    // A run of visible cells of one version and material, for MeshPass to draw with its
    // program for baked scenery.
    struct Run {
        GLuint vao = 0;
        GLint first = 0;
        GLsizei count = 0;
        float specular = 0.0f;
        float emissive = 0.0f;
        float nearest = 0.0f;  // metres from the camera to the nearest of its cells
    };
    // Fills `runs` (kept, reused) with what the baked cells show from `view`.
    void visibleRuns(const FrameView& view, const DetailView& detail, std::vector<Run>& runs);

    bool anyBaked() const { return !cells_.empty(); }
    // A vertex array of one triangle in the baked vertices' layout (made at the first call),
    // for drawing the baked program before any course is baked: the driver's vertex fetch is
    // built for the layout.
    GLuint warmArray();

private:
    struct Piece {
        int cell = 0;
        int mesh = 0;
        glm::mat4 model{1.0f};
        glm::vec4 tint{1.0f};
    };
    struct Range {
        GLint first = 0;
        GLsizei count = 0;
    };
    struct Cell {
        int course = 0;
        glm::vec3 center{0.0f};
        float radius = 0.0f;
        float error[kMaxVersions] = {};  // metres each version is off at most
        int pieces = 0;
        int seen = 0;  // this frame, as baked
        bool changed = false;
        int version = -1;       // this frame's, -1 when not drawn baked
        float distance = 0.0f;  // this frame's, from the camera to the cell's sphere
    };
    struct Material {
        float specular = 0.0f;
        float emissive = 0.0f;
    };
    struct Course {
        GLuint vao = 0;
        GLuint buffer = 0;
        int firstCell = 0;
        int cellCount = 0;
        std::vector<Material> materials;
        // By version, then material, then cell: neighbouring cells follow each other.
        std::vector<Range> ranges;
        const Range& range(int version, int material, int cell) const {
            return ranges[static_cast<std::size_t>(
                (version * static_cast<int>(materials.size()) + material) * cellCount + cell)];
        }
    };
    struct Source;
    struct Built;
    // A course's baking in three parts: its pieces read off the scene (this thread), their
    // vertices (pure CPU, any thread), the GL part.
    std::unique_ptr<Built> gather(const platform::Scene& scene, const platform::SceneObject* root,
                                  const PieceMesh& pieceMesh);
    static void build(Built& built);
    void install(const platform::SceneObject* root, Built& built);
    void bake(const platform::Scene& scene, const platform::SceneObject* root, const PieceMesh& pieceMesh);
    struct Ahead {
        const platform::SceneObject* root;
        std::future<std::shared_ptr<Built>> built;
    };

    GlObjects& gl_;
    std::vector<Course> courses_;
    std::vector<Cell> cells_;
    std::unordered_map<const platform::SceneObject*, int> courseByRoot_;
    std::unordered_map<const platform::SceneObject*, Piece> pieces_;
    std::vector<std::pair<GLuint, GLuint>> spareBuffers_;  // vao and buffer of forgotten scenes
    GLuint warmArray_ = 0;
    std::vector<Ahead> ahead_;  // last: waited for before the rest goes
};

}  // namespace frontend
