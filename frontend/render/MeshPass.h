#pragma once
// Draws the scene's MeshRenderers: every generated mesh lives in one shared vertex and index
// buffer, uploaded once; each frame the visible objects are sorted into groups of the same
// mesh and texture and drawn instanced, one call per group. Needs a current GL context.
#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/render/FrameView.h"
#include "frontend/render/Lighting.h"
#include "frontend/render/MeshData.h"

namespace platform {
class Scene;
}

namespace frontend {

class GlObjects;
class TextureCache;
class WakeTrails;

// What a walk over the scene's objects found besides the instances.
struct SceneFindings {
    Environment environment = Environment::None;
    bool water = false;
    float waterLevel = 0.0f;
    bool sky = false;
    bool hasBoat = false;
    glm::vec3 boatPosition{0.0f};
    glm::vec3 boatForward{0.0f, 0.0f, 1.0f};
    int unknownMeshes = 0;
};

class MeshPass {
public:
    MeshPass(GlObjects& gl, TextureCache& textures) : gl_(gl), textures_(textures) {}

    bool init(std::string* error);
    void forgetScene();
    // Walks the active MeshRenderers: instances for the visible ones (frustum-culled), wakes
    // for the jet skis, and the findings.
    void collect(const platform::Scene& scene, const FrameView& view, WakeTrails& wakes, SceneFindings& findings);
    int draw(const FrameView& view);  // returns the draw calls made
    // See-through instances (tint alpha below 1, the ghost), blended over everything drawn
    // before them; call after the water and the sky.
    int drawTranslucent(const FrameView& view);
    int instanceCount() const { return static_cast<int>(ordered_.size()); }

private:
    struct MeshRecord {
        GLsizei indexCount = 0;
        std::size_t indexOffset = 0;  // bytes
        glm::vec3 center{0.0f};
        float radius = 0.0f;
        float specular = 0.0f;
        float emissive = 0.0f;
        std::vector<MeshChunk> chunks;  // index offsets in bytes, from the shared buffer's start
    };
    struct Instance {
        glm::mat4 model;
        glm::vec4 tint;
    };
    struct Group {
        int mesh = 0;
        GLuint texture = 0;
        bool painted = false;
        bool translucent = false;
        int count = 0;
        int first = 0;
    };
    struct Pending {
        int group;
        Instance instance;
    };
    int groupFor(int mesh, GLuint texture, bool painted, bool translucent);
    void bindForDrawing(const FrameView& view);
    int drawGroup(const Group& g, const FrameView& view);

    struct Uniforms {
        GLint painted = -1, specular = -1, emissive = -1;
    };

    GlObjects& gl_;
    TextureCache& textures_;
    GLuint program_ = 0;
    Uniforms uniforms_;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<MeshRecord> meshes_;
    std::unordered_map<std::string, int> meshByName_;
    int unknownMesh_ = 0;
    int waterMesh_ = 0;
    int skyMesh_ = 0;
    int dockMesh_ = 0;
    int environmentMeshes_[3] = {0, 0, 0};
    std::vector<Group> groups_;
    std::unordered_map<std::uint64_t, int> groupByKey_;
    std::vector<Pending> pending_;
    std::vector<Instance> ordered_;
};

}  // namespace frontend
