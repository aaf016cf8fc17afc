#include "frontend/render/MeshPass.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <string_view>
#include <tuple>

#include "frontend/render/GlObjects.h"
#include "frontend/render/MeshLibrary.h"
#include "frontend/render/Shader.h"
#include "frontend/render/ShaderSources.h"
#include "frontend/render/TextureCache.h"
#include "frontend/render/WakeTrails.h"
#include "platform/engine/Scene.h"
#include "platform/widgets/MeshRenderer.h"

namespace frontend {
namespace {

constexpr std::size_t kInitialInstances = 4096;
// At most this much highlight and a mesh is lit at its vertices: the rock, wood and ground
// have no glint to lose between their corners, the gates and buoys keep theirs.
constexpr float kMatteSpecular = 0.1f;
// Ground this far under the water (mesh units, the water at y = 0) is seen only through it:
// the water covers it at 82% or more, and the depth tint has already taken three quarters of
// its own colour, so fog worked out at its corners instead of its pixels moves no pixel of
// the picture by more than a step (a forest lake bed is most of the screen's lower half).
constexpr float kDeepBelow = 1.0f;

bool deepTriangle(const MeshData& mesh, std::size_t first) {
    for (std::size_t k = 0; k < 3; ++k) {
        if (mesh.vertices[mesh.indices[first + k]].position.y >= -kDeepBelow) return false;
    }
    return true;
}

// Whether every index of the mesh lies in one of its chunks, once.
bool chunksCoverAll(const MeshData& mesh) {
    std::size_t covered = 0;
    for (const MeshChunk& chunk : mesh.chunks) covered += chunk.indexCount;
    return covered == mesh.indices.size();
}

// The order of the array is fixed by init: forest, cave, sea.
Environment environmentOf(int mesh, const int (&environmentMeshes)[3]) {
    if (mesh == environmentMeshes[0]) return Environment::Forest;
    if (mesh == environmentMeshes[1]) return Environment::Cave;
    if (mesh == environmentMeshes[2]) return Environment::Sea;
    return Environment::None;
}

// A bounding sphere scaled by the longest axis still encloses an unevenly scaled object: scales of
// 1, 3 and 2 multiply the radius by 3.
float largestScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

}  // namespace

// pieceMesh_ tells the batches which mesh an object contributes, or -1 if it must be drawn on its
// own. It captures this, so the pass has to stay at the same address. Both prepare and collect
// hand it over, which keeps baking and claiming on the same rule.
MeshPass::MeshPass(GlObjects& gl, TextureCache& textures)
    : gl_(gl), textures_(textures), batches_(gl), pieceMesh_([this](const platform::SceneObject& object) {
          const auto* renderer = object.getComponent<platform::MeshRenderer>();
          if (!renderer || !renderer->enabled()) return -1;
          const int mesh = meshIndex(renderer->mesh);
          return bakeable(*renderer, mesh) ? mesh : -1;
      }) {}

// A piece qualifies only if it is opaque, has no material and shows an ordinary mesh. Environments
// are left out because they are culled tile by tile, and wake-leaving meshes because collect
// tracks them as boats. The wake test reads the name used in the scene, not the one an alias
// stands for.
bool MeshPass::bakeable(const platform::MeshRenderer& renderer, int mesh) const {
    return renderer.material == nullptr && renderer.color.a >= 0.999f && mesh != unknownMesh_ && mesh != waterMesh_ &&
           mesh != skyMesh_ && environmentOf(mesh, environmentMeshes_) == Environment::None &&
           !leavesWake(renderer.mesh);
}

bool MeshPass::init(std::string* error) {
    if (!buildVariant(1, error)) return false;  // one program for the first frame
    for (const std::string& id : meshIds()) {
        meshByName_[id] = static_cast<int>(meshes_.size());
        meshes_.emplace_back();
    }
    for (const MeshAlias& alias : meshAliases())
        meshByName_[std::string(alias.alias)] = meshByName_.at(std::string(alias.id));
    unknownMesh_ = meshByName_.at(std::string(kUnknownMesh));
    waterMesh_ = meshByName_.at(std::string(kWaterMesh));
    skyMesh_ = meshByName_.at(std::string(kSkyMesh));
    dockMesh_ = meshByName_.at("dock");
    environmentMeshes_[0] = meshByName_.at("forest");
    environmentMeshes_[1] = meshByName_.at("cave");
    environmentMeshes_[2] = meshByName_.at("sea");
    // Water and sky are drawn by passes of their own and carry no triangles.
    meshes_[static_cast<std::size_t>(waterMesh_)].uploaded = true;
    meshes_[static_cast<std::size_t>(skyMesh_)].uploaded = true;

    instanceBuffer_ = gl_.buffer();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    instanceCapacity_ = kInitialInstances;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    upload({unknownMesh_});  // the stand-in for every id we do not know is always there

    pending_.reserve(kInitialInstances);
    held_.reserve(kInitialInstances);
    runs_.reserve(256);
    ordered_.reserve(kInitialInstances);
    groups_.reserve(256);
    groupByKey_.reserve(256);
    drawOrder_.reserve(256);
    return true;
}

bool MeshPass::buildVariant(int variant, std::string* error) {
    auto define = [variant](const char* name, int bit) {
        return std::string("#define ") + name + ((variant & bit) ? " 1\n" : " 0\n");
    };
    const std::string defines = define("PAINTED", kPainted) + define("LAMP", kLamp) + define("BAKED", kBaked) +
                                define("MATTE", kMatte) + define("DEEP", kDeep);
    Variant& v = variants_[variant];
    v.program = buildProgram(gl_, shaders::kMeshVertex, shaders::kMeshFragment, error, defines);
    if (!v.program) return false;
    v.lighting.locate(v.program);
    auto at = [&v](const char* name) { return glGetUniformLocation(v.program, name); };
    v.uniforms = {at("uViewProj"), at("uHasWater"), at("uWaterLevel"),
                  at("uSpecular"), at("uEmissive"), at("uPainted")};
    glUseProgram(v.program);
    glUniform1i(at("uPaint"), 0);
    glUseProgram(0);
    return true;
}

void MeshPass::buildAllPrograms() {
    // Set before the loop and kept even if a variant fails to build: from here on use stops
    // borrowing programs and collect starts claiming baked cells. A failed variant is tried again
    // by use when a draw asks for it.
    allBuilt_ = true;
    std::string error;
    for (int variant = 0; variant < kVariants; ++variant) {
        if (!variants_[variant].program && validVariant(variant)) buildVariant(variant, &error);
    }
}

bool MeshPass::buildNextProgram() {
    std::string error;
    while (nextVariant_ < kVariants) {
        const int variant = nextVariant_++;
        if (variants_[variant].program || !validVariant(variant)) continue;
        buildVariant(variant, &error);  // one that fails is tried again when a group needs it
        return true;
    }
    allBuilt_ = true;
    return false;
}

const MeshPass::Variant& MeshPass::use(int variant, const FrameView& view) {
    std::string error;
    // Before the rest is built an unpainted group borrows the painted program (uPainted says
    // not to paint); a missing lamp-lit one is built when first needed.
    const int painted = (variant & kLamp) | kPainted;
    if (!allBuilt_ && !variants_[variant].program && (variant & kBaked) == 0 && variants_[painted].program)
        variant = painted;
    if (!variants_[variant].program && !buildVariant(variant, &error)) variant = kPainted;
    Variant& v = variants_[variant];
    if (variant != usedVariant_) {
        glUseProgram(v.program);
        ++programChanges_;
    }
    usedVariant_ = variant;
    if (!v.frameSet) {
        v.frameSet = true;
        glUniformMatrix4fv(v.uniforms.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
        v.lighting.set(view);
        glUniform1f(v.uniforms.hasWater, view.hasWater ? 1.0f : 0.0f);
        glUniform1f(v.uniforms.waterLevel, view.waterLevel);
    }
    return v;
}

int MeshPass::meshIndex(const std::string& name) const {
    auto found = meshByName_.find(name);
    return found != meshByName_.end() ? found->second : unknownMesh_;
}

void MeshPass::prepare(const platform::Scene& scene, bool activeOnly) {
    toUpload_.clear();
    for (const auto& object : scene.objects()) {
        if (activeOnly && !object->activeInHierarchy()) continue;
        const auto* renderer = object->getComponent<platform::MeshRenderer>();
        if (!renderer || (activeOnly && !renderer->enabled())) continue;
        const int mesh = meshIndex(renderer->mesh);
        if (meshes_[static_cast<std::size_t>(mesh)].uploaded) continue;
        if (std::find(toUpload_.begin(), toUpload_.end(), mesh) == toUpload_.end()) toUpload_.push_back(mesh);
    }
    if (!toUpload_.empty()) upload(toUpload_);
    // Baking waits for the rest: the first frame draws its still pieces one by one.
    if (!activeOnly && !bakingHeld_) batches_.prepare(scene, pieceMesh_);
}

void MeshPass::upload(const std::vector<int>& ids) {
    std::vector<MeshVertex> vertices;
    const auto bank = static_cast<int>(banks_.size());
    for (int id : ids) {
        const MeshData& mesh = sharedMesh(meshIds()[static_cast<std::size_t>(id)]);
        MeshRecord& record = meshes_[static_cast<std::size_t>(id)];
        record.uploaded = true;
        record.bank = bank;
        record.center = mesh.center();
        record.radius = mesh.radius();
        record.specular = mesh.specular;
        record.emissive = mesh.emissive;
        record.matte = mesh.specular <= kMatteSpecular;
        record.anyDeep = false;
        record.versions = std::min(1 + static_cast<int>(mesh.farVersions.size()), kMaxVersions);
        record.tiles.clear();
        for (const MeshChunk& chunk : mesh.chunks) record.tiles.push_back({chunk.center, chunk.radius, {}, {}});
        for (int v = 0; v < record.versions; ++v) {
            const MeshData& version = v == 0 ? mesh : mesh.farVersions[static_cast<std::size_t>(v - 1)];
            const auto first = static_cast<GLint>(vertices.size());
            record.firstVertex[v] = first;
            record.vertexCount[v] = static_cast<GLsizei>(version.indices.size());
            record.error[v] = v == 0 ? glm::vec3(0.0f) : version.detailError;
            if (record.matte && !version.chunks.empty() && chunksCoverAll(version)) {
                // Each tile's other triangles, then each tile's deep ones (see Tile).
                for (const bool deep : {false, true}) {
                    for (const MeshChunk& chunk : version.chunks) {
                        const auto start = static_cast<GLint>(vertices.size());
                        for (std::size_t i = chunk.firstIndex; i < chunk.firstIndex + chunk.indexCount; i += 3) {
                            if (deepTriangle(version, i) != deep) continue;
                            for (std::size_t k = 0; k < 3; ++k)
                                vertices.push_back(version.vertices[version.indices[i + k]]);
                        }
                        const auto count = static_cast<GLsizei>(static_cast<GLint>(vertices.size()) - start);
                        record.anyDeep = record.anyDeep || (deep && count > 0);
                        for (std::size_t t = 0; t < mesh.chunks.size(); ++t) {
                            if (mesh.chunks[t].tile != chunk.tile) continue;
                            (deep ? record.tiles[t].deepFirst : record.tiles[t].first)[v] = start;
                            (deep ? record.tiles[t].deepCount : record.tiles[t].count)[v] = count;
                        }
                    }
                }
                continue;
            }
            // The far versions are split along the same grid: each tile finds its own there.
            for (const MeshChunk& chunk : version.chunks) {
                for (std::size_t t = 0; t < mesh.chunks.size(); ++t) {
                    if (mesh.chunks[t].tile != chunk.tile) continue;
                    record.tiles[t].first[v] = first + static_cast<GLint>(chunk.firstIndex);
                    record.tiles[t].count[v] = static_cast<GLsizei>(chunk.indexCount);
                }
            }
            for (std::uint32_t i : version.indices) vertices.push_back(version.vertices[i]);
        }
    }
    Bank b{gl_.vertexArray(), gl_.buffer()};
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    auto attribute = [&](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(MeshVertex, position));
    attribute(1, 3, offsetof(MeshVertex, normal));
    attribute(2, 4, offsetof(MeshVertex, color));
    attribute(3, 2, offsetof(MeshVertex, uv));
    for (GLuint i = 4; i <= 8; ++i) {  // per instance, pointed into the instance buffer at each draw
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    banks_.push_back(b);
    boundBank_ = -1;
}

void MeshPass::bakeShown(const platform::Scene& scene) {
    bakingHeld_ = false;
    sawBakeable_ = false;
    batches_.prepareAhead(scene, pieceMesh_);
}

void MeshPass::forgetScene() {
    bakingHeld_ = false;
    sawBakeable_ = false;
    hiddenBeyond_ = FrameView{}.hiddenBeyond;
    groups_.clear();
    groupByKey_.clear();
    drawOrder_.clear();
    textures_.forgetScene();
    batches_.forgetScene();
}

int MeshPass::groupFor(int mesh, int version, GLuint texture, bool painted, bool translucent) {
    const std::uint64_t key = (translucent ? std::uint64_t{1} << 63 : 0u) | (static_cast<std::uint64_t>(mesh) << 35) |
                              (static_cast<std::uint64_t>(version) << 33) | (static_cast<std::uint64_t>(texture) << 1) |
                              (painted ? 1u : 0u);
    auto it =
        std::lower_bound(groupByKey_.begin(), groupByKey_.end(), key,
                         [](const std::pair<std::uint64_t, int>& entry, std::uint64_t k) { return entry.first < k; });
    if (it != groupByKey_.end() && it->first == key) return it->second;
    const int index = static_cast<int>(groups_.size());
    groups_.push_back({mesh, version, texture, painted, translucent, 0, 0});
    groupByKey_.insert(it, {key, index});
    return index;
}

// All errors are scaled by the same matrix, so versions whose mesh errors grow also have growing
// world errors, as pickDetail needs.
int MeshPass::versionFor(const MeshRecord& record, const glm::mat4& model, float distance,
                         const DetailView& view) const {
    if (record.versions == 1) return 0;
    float errors[kMaxVersions] = {};
    for (int v = 1; v < record.versions; ++v) errors[v] = worldError(model, record.error[v]);
    return pickDetail(view, distance, errors, record.versions);
}

DetailView MeshPass::detailView(const FrameView& view, float fogDensity) {
    // Pixels of a 1080-line screen whatever the render scale: the switch stays where it is
    // when the scene is drawn smaller.
    return {view.cameraPosition, view.projection[1][1] * 540.0f, fogDensity};
}

void MeshPass::collect(const platform::Scene& scene, const FrameView& view, WakeTrails& wakes,
                       SceneFindings& findings) {
    pending_.clear();
    held_.clear();
    batches_.beginFrame();
    const DetailView detail = detailView(view, fogDensity_);
    for (Group& g : groups_) g.count = 0;
    bool waterPlaced = false;
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->destroyPending()) continue;
        const auto* renderer = object->getComponent<platform::MeshRenderer>();
        if (!renderer || !renderer->enabled()) continue;
        const std::string& name = renderer->mesh;
        const int mesh = meshIndex(name);
        if (mesh == unknownMesh_ && name != kUnknownMesh) ++findings.unknownMeshes;
        if (!meshes_[static_cast<std::size_t>(mesh)].uploaded) {
            // Named after the scene was prepared (a mesh swapped at run time): upload it now.
            toUpload_.assign(1, mesh);
            upload(toUpload_);
        }
        const glm::mat4 model = object->transform().localToWorld();
        if (mesh == waterMesh_) {
            findings.water = true;
            findings.waterLevel = model[3].y;
            waterPlaced = true;
            continue;
        }
        if (mesh == dockMesh_) {
            // A dock floats, so the water and the sky come with it (the showroom).
            findings.water = findings.sky = true;
            if (!waterPlaced) findings.waterLevel = model[3].y - 0.12f;
        }
        if (mesh == skyMesh_) {
            findings.sky = true;
            continue;
        }
        const Environment environment = environmentOf(mesh, environmentMeshes_);
        if (environment != Environment::None) findings.environment = environment;
        if (leavesWake(name)) {
            const glm::vec3 position(model[3]);
            const glm::vec3 forward = glm::normalize(glm::vec3(model[2]));
            wakes.track(object.get(), position, forward);
            if (!findings.hasBoat) {
                findings.hasBoat = true;
                findings.boatPosition = position;
                findings.boatForward = forward;
            }
        }
        // Every piece of a baked cell is counted, seen or not, so the cell knows it is whole.
        const bool mayBake = allBuilt_ && bakeable(*renderer, mesh);
        if (mayBake && bakingHeld_) sawBakeable_ = true;
        const int cell =
            mayBake && !bakingHeld_ ? batches_.claim(scene, *object, model, renderer->color, mesh, pieceMesh_) : -1;
        const MeshRecord& record = meshes_[static_cast<std::size_t>(mesh)];
        const glm::vec3 center(model * glm::vec4(record.center, 1.0f));
        const float radius = record.radius * largestScale(model);
        if (!view.sphereVisible(center, radius)) continue;
        const float distance = glm::length(center - view.cameraPosition) - radius;
        if (distance > hiddenBeyond_) continue;
        const int version = record.tiles.empty() ? versionFor(record, model, std::max(distance, 0.0f), detail) : 0;

        const platform::Material* material = renderer->material;
        const platform::Texture* texture = material ? material->mainTexture : nullptr;
        const GLuint textureName = texture ? textures_.get(*texture) : textures_.white();
        glm::vec4 tint = renderer->color;
        if (material) tint *= material->tint;
        const int group = groupFor(mesh, version, textureName, material != nullptr, tint.a < 0.999f);
        if (cell >= 0) {
            held_.push_back({cell, {group, {model, tint}}});
            continue;
        }
        ++groups_[static_cast<std::size_t>(group)].count;
        pending_.push_back({group, {model, tint}});
    }
    // Pieces of cells that are not whole as baked (one switched off, moved or changed) go out
    // one by one.
    for (const Held& h : held_) {
        if (batches_.drawsBaked(h.cell)) continue;
        ++groups_[static_cast<std::size_t>(h.pending.group)].count;
        pending_.push_back(h.pending);
    }
    // Counting sort by group, so each group's instances are contiguous.
    int first = 0;
    for (Group& g : groups_) {
        g.first = first;
        first += g.count;
        g.count = 0;
    }
    ordered_.resize(pending_.size());
    for (const Pending& p : pending_) {
        Group& g = groups_[static_cast<std::size_t>(p.group)];
        ordered_[static_cast<std::size_t>(g.first + g.count++)] = p.instance;
    }
    instances_ = static_cast<int>(ordered_.size());
}

int MeshPass::draw(const FrameView& view) {
    hiddenBeyond_ = view.hiddenBeyond;  // the walk comes before the light is known: next frame's
    fogDensity_ = view.lighting.fogDensity;
    verticesSent_ = 0;
    programChanges_ = textureChanges_ = uniformChanges_ = 0;
    if (ordered_.empty() && !batches_.anyBaked()) return 0;
    bindForDrawing();
    // Small things first, then the baked scenery, whole environments last: their far pixels
    // then fail the depth test.
    if (drawOrder_.size() != groups_.size()) sortGroups();  // groups only come with new things seen
    int calls = 0;
    for (int index : drawOrder_) {
        const Group& g = groups_[static_cast<std::size_t>(index)];
        if (!g.translucent && meshes_[static_cast<std::size_t>(g.mesh)].tiles.empty()) calls += drawGroup(g, view);
    }
    calls += drawBatches(view);
    for (int index : drawOrder_) {
        const Group& g = groups_[static_cast<std::size_t>(index)];
        if (!g.translucent && !meshes_[static_cast<std::size_t>(g.mesh)].tiles.empty()) calls += drawGroup(g, view);
    }
    glBindVertexArray(0);
    return calls;
}

int MeshPass::drawTranslucent(const FrameView& view) {
    const bool any =
        std::any_of(groups_.begin(), groups_.end(), [](const Group& g) { return g.translucent && g.count > 0; });
    if (!any) return 0;
    usedVariant_ = -1;  // other passes have used their programs and textures since
    boundBank_ = -1;
    boundTexture_ = 0;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);  // what lies behind the ghost stays visible through it
    int calls = 0;
    for (const Group& g : groups_) {
        if (g.translucent) calls += drawGroup(g, view);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

// The frame's instances go into the buffer once, for the opaque and the see-through draws.
void MeshPass::bindForDrawing() {
    for (Variant& v : variants_) v.frameSet = false;
    usedVariant_ = -1;
    boundBank_ = -1;
    boundTexture_ = 0;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (ordered_.size() > instanceCapacity_) {
        // Grows the storage of the same buffer; no new GL object. Otherwise the storage made
        // at start-up is written in place: re-specifying it every frame costs the driver heap.
        while (instanceCapacity_ < ordered_.size()) instanceCapacity_ *= 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
    }
    if (!ordered_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ordered_.size() * sizeof(Instance)),
                        ordered_.data());
    glActiveTexture(GL_TEXTURE0);
}

int MeshPass::variantOf(const Group& g, bool lamp) const {
    const MeshRecord& mesh = meshes_[static_cast<std::size_t>(g.mesh)];
    const int lit = g.painted ? kPainted : mesh.matte ? kMatte : 0;
    return lit | (lamp ? kLamp : 0);
}

void MeshPass::setSurface(GLint location, float& held, float value) {
    if (location < 0 || held == value) return;
    held = value;
    glUniform1f(location, value);
    ++uniformChanges_;
}

void MeshPass::sortGroups() {
    drawOrder_.resize(groups_.size());
    for (std::size_t i = 0; i < groups_.size(); ++i) drawOrder_[i] = static_cast<int>(i);
    // The lamp is the same for every group of a frame, so it does not sort.
    auto key = [this](int index) {
        const Group& g = groups_[static_cast<std::size_t>(index)];
        const MeshRecord& mesh = meshes_[static_cast<std::size_t>(g.mesh)];
        return std::tuple(g.translucent, g.translucent ? index : variantOf(g, false), g.texture, mesh.specular,
                          mesh.emissive, mesh.bank, index);
    };
    // The index last: an order of its own for every group, so a sort that allocates no
    // buffer (stable_sort would) keeps it from frame to frame.
    std::sort(drawOrder_.begin(), drawOrder_.end(), [&](int a, int b) { return key(a) < key(b); });
}

// GL 3.3 has no base instance: the per-instance attributes point at the first one drawn.
void MeshPass::pointInstancesAt(std::size_t instance) {
    // Changes the vertex array bound at the time, so the bank must be bound first. A matrix
    // attribute fills one slot per column: the model takes 4 to 7, read from the start of
    // Instance, and the tint takes 8.
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t base = instance * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, tint)));
}

int MeshPass::drawBatches(const FrameView& view) {
    batches_.visibleRuns(view, detailView(view, view.lighting.fogDensity), runs_);
    if (runs_.empty()) return 0;
    const bool lamp = view.lighting.lampRange > 1.5f;
    const int variant = kBaked | (lamp ? kLamp : 0);
    const Uniforms& uniforms = use(variant, view).uniforms;
    Variant& v = variants_[usedVariant_];
    GLuint bound = 0;
    for (const StaticBatches::Run& run : runs_) {
        if (run.vao != bound) {
            bound = run.vao;
            glBindVertexArray(run.vao);
        }
        setSurface(uniforms.specular, v.specular, run.specular);
        setSurface(uniforms.emissive, v.emissive, run.emissive);
        gl_.draws().drawing();
        glDrawArraysInstanced(GL_TRIANGLES, run.first, run.count, 1);
        verticesSent_ += run.count;
    }
    boundBank_ = -1;
    return static_cast<int>(runs_.size());
}

bool MeshPass::warm(int variant, bool translucent, const FrameView& view) {
    if (variant < 0 || variant >= kVariants || !validVariant(variant)) return false;
    if (translucent && (variant & kDeep)) return false;  // the deep ground is drawn opaque only
    usedVariant_ = -1;
    boundBank_ = -1;
    boundTexture_ = 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.white());  // sampled like every pattern
    GLint first = 0;
    if (variant & kBaked) {
        glBindVertexArray(batches_.warmArray());
    } else {
        // The stand-in mesh is always uploaded; the instance is whatever the last frame left first.
        const MeshRecord& stand = meshes_[static_cast<std::size_t>(unknownMesh_)];
        glBindVertexArray(banks_[static_cast<std::size_t>(stand.bank)].vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        pointInstancesAt(0);
        first = stand.firstVertex[0];
    }
    Variant& v = variants_[variant];
    v.frameSet = false;
    use(variant, view);
    v.frameSet = false;  // the frame's own view goes in at its first draw
    if (translucent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    gl_.draws().drawing();
    glDrawArraysInstanced(GL_TRIANGLES, first, 3, 1);
    if (translucent) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    usedVariant_ = -1;
    return true;
}

int MeshPass::drawGroup(const Group& g, const FrameView& view) {
    const MeshRecord& mesh = meshes_[static_cast<std::size_t>(g.mesh)];
    if (g.count == 0 || mesh.vertexCount[g.version] == 0) return 0;
    if (mesh.bank != boundBank_) {
        boundBank_ = mesh.bank;
        glBindVertexArray(banks_[static_cast<std::size_t>(mesh.bank)].vao);
    }
    if (g.texture != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, g.texture);
        boundTexture_ = g.texture;
        ++textureChanges_;
    }
    const bool lamp = view.lighting.lampRange > 1.5f;
    const Uniforms& uniforms = use(variantOf(g, lamp), view).uniforms;
    Variant& program = variants_[usedVariant_];
    setSurface(uniforms.painted, program.painted, g.painted ? 1.0f : 0.0f);
    setSurface(uniforms.specular, program.specular, mesh.specular);
    setSurface(uniforms.emissive, program.emissive, mesh.emissive);
    if (mesh.tiles.empty()) {
        pointInstancesAt(static_cast<std::size_t>(g.first));
        gl_.draws().drawing();
        glDrawArraysInstanced(GL_TRIANGLES, mesh.firstVertex[g.version], mesh.vertexCount[g.version], g.count);
        verticesSent_ += static_cast<std::int64_t>(mesh.vertexCount[g.version]) * g.count;
        return 1;
    }
    int calls = 0;
    for (int i = 0; i < g.count; ++i) calls += drawTiles(mesh, static_cast<std::size_t>(g.first + i), false, view);
    // The deep ground only where the water is over it, with its own program.
    if (!mesh.anyDeep) return calls;
    const int deepVariant = variantOf(g, lamp) | kDeep;
    bool switched = false;
    for (int i = 0; i < g.count; ++i) {
        const std::size_t instance = static_cast<std::size_t>(g.first + i);
        const glm::mat4& model = ordered_[instance].model;
        // Upright and unscaled in height, so what is deep in the mesh is deep in the scene.
        const bool underWater = deepGroundAtCorners_ && !g.translucent && (deepVariant & kMatte) && view.hasWater &&
                                model[1].y > 0.999f && glm::length(glm::vec3(model[1])) < 1.001f &&
                                (model * glm::vec4(0.0f, -kDeepBelow, 0.0f, 1.0f)).y <= view.waterLevel;
        if (underWater && !switched) {
            switched = true;
            const Uniforms& deep = use(deepVariant, view).uniforms;
            Variant& deepProgram = variants_[usedVariant_];
            setSurface(deep.specular, deepProgram.specular, mesh.specular);
            setSurface(deep.emissive, deepProgram.emissive, mesh.emissive);
        }
        if (!underWater && switched) {
            switched = false;
            use(variantOf(g, lamp), view);
        }
        calls += drawTiles(mesh, instance, true, view);
    }
    return calls;
}

int MeshPass::drawTiles(const MeshRecord& mesh, std::size_t instance, bool deep, const FrameView& view) {
    const DetailView detail = detailView(view, view.lighting.fogDensity);
    const glm::mat4& model = ordered_[instance].model;
    const float scale = largestScale(model);
    float errors[kMaxVersions] = {};
    for (int v = 1; v < mesh.versions; ++v) errors[v] = worldError(model, mesh.error[v]);
    pointInstancesAt(instance);
    // Visible tiles that follow each other in the buffer go out as one draw.
    int calls = 0;
    GLint runFirst = 0;
    GLsizei runCount = 0;
    int deepVersion = 0;
    auto flush = [&] {
        if (runCount == 0) return;
        gl_.draws().drawing();
        glDrawArraysInstanced(GL_TRIANGLES, runFirst, runCount, 1);
        verticesSent_ += static_cast<std::int64_t>(runCount);
        ++calls;
        runCount = 0;
    };
    for (const Tile& tile : mesh.tiles) {
        const glm::vec3 centre(model * glm::vec4(tile.center, 1.0f));
        const float radius = tile.radius * scale;
        const float distance = glm::length(centre - view.cameraPosition) - radius;
        if (!view.sphereVisible(centre, radius) || distance > view.hiddenBeyond) {
            if (!deep) flush();
            continue;
        }
        const int v = pickDetail(detail, std::max(distance, 0.0f), errors, mesh.versions);
        if (deep) {
            // Spans from one visible tile to the next of the same version: the tiles between
            // are drawn too (flat ground, few corners, clipped off the screen) for fewer draws,
            // but no tile twice in two versions.
            if (tile.deepCount[v] == 0) continue;
            if (runCount > 0 && deepVersion != v) flush();
            if (runCount == 0) runFirst = tile.deepFirst[v];
            deepVersion = v;
            runCount = tile.deepFirst[v] + tile.deepCount[v] - runFirst;
            continue;
        }
        if (tile.count[v] == 0) continue;
        if (runCount > 0 && runFirst + runCount != tile.first[v]) flush();
        if (runCount == 0) runFirst = tile.first[v];
        runCount += tile.count[v];
    }
    flush();
    return calls;
}

}  // namespace frontend
