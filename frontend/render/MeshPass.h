#pragma once
// Draws the scene's MeshRenderers: a generated mesh is uploaded when a scene first names it,
// together with the others named at that moment in one vertex buffer (a bank), and kept for
// the renderer's life; each frame the visible objects are sorted into groups of the same mesh
// and texture and drawn instanced, one call per group. The triangles are stored unindexed:
// the meshes are flat-shaded, so vertices are hardly shared, and the software rasteriser's
// indexed path costs far more per vertex. Needs a current GL context.
#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/render/FrameView.h"
#include "frontend/render/Lighting.h"
#include "frontend/render/MeshData.h"
#include "frontend/render/MeshDetail.h"
#include "frontend/render/StaticBatches.h"

namespace platform {
class MeshRenderer;
class Scene;
}  // namespace platform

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
    MeshPass(GlObjects& gl, TextureCache& textures);

    bool init(std::string* error);
    void forgetScene();
    // Uploads the meshes the scene's MeshRenderers name that are not uploaded yet; only those
    // of active objects when `activeOnly` (what the next frame shows).
    void prepare(const platform::Scene& scene, bool activeOnly);
    // The ones init leaves for later: unpainted (until then the painted program draws those
    // groups too), and lamp-lit (for a scene that needs them).
    void buildAllPrograms();
    bool buildNextProgram();  // one of them, false (and all built) when none is left
    // While held, still scenery is drawn piece by piece and nothing is baked, so the frame that
    // first shows a course does not pay for baking it too; `bakeShown` lets go and bakes the
    // active pieces, their vertices on a thread of their own, and `bakedShown` uploads them
    // once they are made (false until then; the pieces are drawn one by one meanwhile).
    // `waitsForBaking`: a frame since the hold has shown a piece that could be baked.
    void holdBaking() { bakingHeld_ = true; }
    bool waitsForBaking() const { return bakingHeld_ && sawBakeable_; }
    void bakeShown(const platform::Scene& scene);
    bool bakedShown() { return batches_.finishAhead(); }
    // Walks the active MeshRenderers: instances for the visible ones (frustum-culled), wakes
    // for the jet skis, and the findings.
    void collect(const platform::Scene& scene, const FrameView& view, WakeTrails& wakes, SceneFindings& findings);
    int draw(const FrameView& view);  // returns the draw calls made
    // Off: the ground deep under the water is fogged at each pixel like the rest.
    void setDeepGroundAtCorners(bool on) { deepGroundAtCorners_ = on; }
    // See-through instances (tint alpha below 1, the ghost), blended over everything drawn
    // before them; call after the water and the sky.
    int drawTranslucent(const FrameView& view);
    // Draws one triangle with program `variant` (a sum of the bits below) and the state its
    // draws have, see-through ones blended without depth writes, so the driver builds its code
    // for them before a scene needs them; the caller scissors it to no pixel at all (the code
    // is built when the draw is made).
    // False for a variant that does not exist.
    bool warm(int variant, bool translucent, const FrameView& view);
    static constexpr int kPainted = 1, kLamp = 2, kBaked = 4, kMatte = 8, kDeep = 16;
    static constexpr int kVariants = 32;
    static constexpr bool validVariant(int variant) {
        return (variant & kPainted ? (variant & (kBaked | kMatte)) == 0 : true) &&
               (variant & (kBaked | kMatte)) != (kBaked | kMatte) &&
               ((variant & kDeep) == 0 || (variant & kMatte) != 0);
    }
    int instanceCount() const { return instances_; }
    // State the last frame's draws changed between them: programs, textures and the values of
    // per-draw uniforms (each a change the driver pays for at the next draw).
    int programChanges() const { return programChanges_; }
    int textureChanges() const { return textureChanges_; }
    int uniformChanges() const { return uniformChanges_; }
    std::int64_t verticesSent() const { return verticesSent_; }

private:
    // The full mesh and its far versions, one after the other in the bank.
    static constexpr int kMaxVersions = kMeshVersions;
    // One tile of an environment: where each version's triangles of it are in the bank. A
    // matte environment keeps the ground it has deep under the water apart (`deepFirst`): all
    // tiles' other triangles come first in a version, then all their deep ones, so the visible
    // tiles of each kind still go out in few draws.
    struct Tile {
        glm::vec3 center{0.0f};
        float radius = 0.0f;
        GLint first[kMaxVersions] = {};
        GLsizei count[kMaxVersions] = {};
        GLint deepFirst[kMaxVersions] = {};
        GLsizei deepCount[kMaxVersions] = {};
    };
    struct MeshRecord {
        bool uploaded = false;
        int bank = 0;
        int versions = 1;
        GLsizei vertexCount[kMaxVersions] = {};
        GLint firstVertex[kMaxVersions] = {};
        glm::vec3 error[kMaxVersions] = {};  // mesh units; the full mesh's is 0
        glm::vec3 center{0.0f};
        float radius = 0.0f;
        float specular = 0.0f;
        float emissive = 0.0f;
        bool matte = false;       // lit at its vertices: no highlight to lose between them
        bool anyDeep = false;     // some tile has ground deep under the water
        std::vector<Tile> tiles;  // empty: drawn and culled whole
    };
    struct Bank {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
    };
    struct Instance {
        glm::mat4 model;
        glm::vec4 tint;
    };
    struct Group {
        int mesh = 0;
        int version = 0;  // of the mesh (0 the full one); a tiled mesh picks per tile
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
    // A visible piece of still scenery, drawn as an instance only if its cell is not drawn baked.
    struct Held {
        int cell;
        Pending pending;
    };
    // Whether a renderer's pieces may be baked: opaque, unpainted, neither a jet ski nor a
    // whole environment (tiled already).
    bool bakeable(const platform::MeshRenderer& renderer, int mesh) const;
    static void pointInstancesAt(std::size_t instance);
    int groupFor(int mesh, int version, GLuint texture, bool painted, bool translucent);
    // The version an object of `record` placed by `model` is drawn with from `distance` metres.
    int versionFor(const MeshRecord& record, const glm::mat4& model, float distance, const DetailView& view) const;
    static DetailView detailView(const FrameView& view, float fogDensity);
    void bindForDrawing();
    int meshIndex(const std::string& name) const;
    void upload(const std::vector<int>& meshes);  // into one new bank
    int drawGroup(const Group& g, const FrameView& view);
    // The visible tiles of one instance of a tiled mesh, their deep ground or the rest.
    int drawTiles(const MeshRecord& mesh, std::size_t instance, bool deep, const FrameView& view);
    // The groups in the order they are drawn: opaque ones by program, texture and surface, so
    // that neighbours change as little state as they can; see-through ones as they came.
    void sortGroups();
    int variantOf(const Group& g, bool lamp) const;
    // Sets a per-draw uniform of the program in use, unless it already holds `value`.
    void setSurface(GLint location, float& held, float value);
    int drawBatches(const FrameView& view);

    struct Uniforms {
        GLint viewProj = -1, hasWater = -1, waterLevel = -1, specular = -1, emissive = -1, painted = -1;
    };
    // A software rasteriser runs every branch for every pixel, so the texture and the lamp
    // are compiled in only where they are used, baked scenery, in world space already,
    // fetches and transforms nothing per instance, and matte meshes are lit at their vertices.
    // A variant is a sum of the bits kPainted, kLamp, kBaked, kMatte and kDeep; painted goes
    // with neither baked nor matte, baked scenery is always lit at its vertices, and deep goes
    // with matte only: ground seen through at least kDeepBelow of water, fogged at its corners
    // too (see drawTiles).
    struct Variant {
        GLuint program = 0;
        Uniforms uniforms;
        LightingUniforms lighting;
        bool frameSet = false;  // this frame's uniforms are in
        // What the per-draw uniforms hold (a program keeps its values between frames).
        float specular = -1.0f, emissive = -1.0f, painted = -1.0f;
    };
    bool buildVariant(int variant, std::string* error);
    const Variant& use(int variant, const FrameView& view);

    GlObjects& gl_;
    TextureCache& textures_;
    StaticBatches batches_;
    StaticBatches::PieceMesh pieceMesh_;
    std::vector<Held> held_;
    std::vector<StaticBatches::Run> runs_;
    int instances_ = 0;
    Variant variants_[kVariants];
    int usedVariant_ = -1;
    bool allBuilt_ = false;
    bool deepGroundAtCorners_ = true;
    bool bakingHeld_ = false;
    bool sawBakeable_ = false;  // last walk, while baking is held
    int nextVariant_ = 0;       // buildNextProgram's place
    std::int64_t verticesSent_ = 0;
    float hiddenBeyond_ = FrameView{}.hiddenBeyond;  // last frame's, for the walk over the objects
    float fogDensity_ = 0.0f;                        // likewise
    std::vector<Bank> banks_;
    int boundBank_ = -1;
    std::vector<int> toUpload_;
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
    std::vector<int> drawOrder_;  // indices of groups_, see sortGroups; room made once
    GLuint boundTexture_ = 0;
    int programChanges_ = 0;
    int textureChanges_ = 0;
    int uniformChanges_ = 0;
    // Sorted by key, in room made once: a group first met mid-race (a far version coming
    // near) takes no allocation.
    std::vector<std::pair<std::uint64_t, int>> groupByKey_;
    std::vector<Pending> pending_;
    std::vector<Instance> ordered_;
};

}  // namespace frontend
