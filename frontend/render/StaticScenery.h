#pragma once
// Scenery that never moves (banks, rock walls, trees, rocks, logs...) merged per course into
// one vertex buffer baked in world space, the first time the course is shown: a frame then
// draws one call per run of visible cells and material instead of one instance per piece.
// Each frame the walk over the scene checks every merged piece is still there, unmoved and
// unchanged; a course whose pieces are not all found that way is not drawn merged, and one
// whose piece moved or changed (place, colour, mesh) stays unmerged: its pieces go out as
// instances again.
// The scene graph is left as it is. Needs a current GL context.
#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontend/render/FrameView.h"
#include "frontend/render/MeshData.h"

namespace platform {
class MeshRenderer;
class Scene;
class SceneObject;
}  // namespace platform

namespace frontend {

class GlObjects;

class StaticScenery {
public:
    static constexpr float kCellSize = 25.0f;  // metres of ground per culled cell

    explicit StaticScenery(GlObjects& gl) : gl_(gl) {}

    // Opaque, unpainted renderers of the meshes that stand still in a course.
    static bool mergeable(const platform::MeshRenderer& renderer);
    // The course an object belongs to: its ancestor just under a root object.
    static const platform::SceneObject& courseOf(const platform::SceneObject& object);

    void forgetScene();
    void beginFrame();
    // For an active, opaque, unpainted object showing a mergeable mesh: true when a merged
    // course draws it this frame, so the caller keeps its instance aside (see `merged`).
    // Merges the object's course on first sight.
    bool claim(const platform::Scene& scene, const platform::SceneObject& object, const glm::mat4& model);
    // After the walk: whether the course of a claimed piece is drawn merged this frame.
    bool merged(const platform::SceneObject& object) const;
    bool anyMerged() const;

    // The run of visible cells of one material, for MeshPass to draw with an identity instance.
    struct Run {
        GLuint vao = 0;
        GLint first = 0;
        GLsizei count = 0;
        float specular = 0.0f;
        float emissive = 0.0f;
    };
    // Fills `runs` (kept, reused) with what the merged courses show from `view`.
    void visibleRuns(const FrameView& view, std::vector<Run>& runs) const;

    // For tests: merged courses and the pieces they hold.
    int courseCount() const { return static_cast<int>(courses_.size()); }

private:
    struct Piece {
        int course = 0;
        glm::mat4 model{1.0f};
        glm::vec4 tint{1.0f};
        std::string_view mesh;
    };
    struct Range {
        GLint first = 0;
        GLsizei count = 0;
        glm::vec3 center{0.0f};
        float radius = 0.0f;
        float specular = 0.0f;
        float emissive = 0.0f;
    };
    struct Course {
        const platform::SceneObject* root = nullptr;
        GLuint vao = 0;
        GLuint buffer = 0;
        std::vector<Range> ranges;  // by material, then cell: neighbours in the buffer
        int pieces = 0;
        int seen = 0;  // this frame, unmoved
        bool broken = false;
    };
    void merge(const platform::Scene& scene, const platform::SceneObject& root);

    GlObjects& gl_;
    std::vector<Course> courses_;
    std::unordered_map<const platform::SceneObject*, int> courseByRoot_;
    std::unordered_map<const platform::SceneObject*, Piece> pieces_;
    std::vector<std::pair<GLuint, GLuint>> spareBuffers_;  // vao and buffer of forgotten scenes
};

}  // namespace frontend
