#include "frontend/render/MeshPass.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/render/GlObjects.h"
#include "frontend/render/MeshLibrary.h"
#include "frontend/render/Shader.h"
#include "frontend/render/ShaderSources.h"
#include "frontend/render/TextureCache.h"
#include "frontend/render/WakeTrails.h"
#include "game/platform/engine/Scene.h"
#include "game/platform/widgets/MeshRenderer.h"

namespace frontend {
namespace {

constexpr std::size_t kInitialInstances = 4096;

Environment environmentOf(int mesh, const int (&environmentMeshes)[3]) {
    if (mesh == environmentMeshes[0]) return Environment::Forest;
    if (mesh == environmentMeshes[1]) return Environment::Cave;
    if (mesh == environmentMeshes[2]) return Environment::Sea;
    return Environment::None;
}

float largestScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

}  // namespace

bool MeshPass::init(std::string* error) {
    program_ = buildProgram(gl_, shaders::kMeshVertex, shaders::kMeshFragment, error);
    if (!program_) return false;

    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const std::string& id : meshIds()) {
        const MeshData mesh = generateMesh(id);
        MeshRecord record;
        record.indexCount = static_cast<GLsizei>(mesh.indices.size());
        record.indexOffset = indices.size() * sizeof(std::uint32_t);
        record.center = mesh.center();
        record.radius = mesh.radius();
        record.specular = mesh.specular;
        record.emissive = mesh.emissive;
        for (MeshChunk chunk : mesh.chunks) {
            chunk.firstIndex = record.indexOffset + chunk.firstIndex * sizeof(std::uint32_t);
            record.chunks.push_back(chunk);
        }
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        for (std::uint32_t i : mesh.indices) indices.push_back(base + i);
        meshByName_[id] = static_cast<int>(meshes_.size());
        meshes_.push_back(record);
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

    vao_ = gl_.vertexArray();
    vertexBuffer_ = gl_.buffer();
    indexBuffer_ = gl_.buffer();
    instanceBuffer_ = gl_.buffer();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    instanceCapacity_ = kInitialInstances;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    for (GLuint i = 4; i <= 8; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);

    pending_.reserve(kInitialInstances);
    ordered_.reserve(kInitialInstances);
    groups_.reserve(256);
    return true;
}

void MeshPass::forgetScene() {
    groups_.clear();
    groupByKey_.clear();
    textures_.forgetScene();
}

int MeshPass::groupFor(int mesh, GLuint texture, bool painted, bool translucent) {
    const std::uint64_t key = (translucent ? std::uint64_t{1} << 63 : 0u) | (static_cast<std::uint64_t>(mesh) << 33) |
                              (static_cast<std::uint64_t>(texture) << 1) | (painted ? 1u : 0u);
    auto it = groupByKey_.find(key);
    if (it != groupByKey_.end()) return it->second;
    const int index = static_cast<int>(groups_.size());
    groups_.push_back({mesh, texture, painted, translucent, 0, 0});
    groupByKey_.emplace(key, index);
    return index;
}

void MeshPass::collect(const platform::Scene& scene, const FrameView& view, WakeTrails& wakes,
                       SceneFindings& findings) {
    pending_.clear();
    for (Group& g : groups_) g.count = 0;
    bool waterPlaced = false;
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->destroyPending()) continue;
        const auto* renderer = object->getComponent<platform::MeshRenderer>();
        if (!renderer || !renderer->enabled()) continue;
        const std::string& name = renderer->mesh;
        auto found = meshByName_.find(name);
        int mesh = unknownMesh_;
        if (found != meshByName_.end())
            mesh = found->second;
        else
            ++findings.unknownMeshes;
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
        const MeshRecord& record = meshes_[static_cast<std::size_t>(mesh)];
        const glm::vec3 center(model * glm::vec4(record.center, 1.0f));
        if (!view.sphereVisible(center, record.radius * largestScale(model))) continue;

        const platform::Material* material = renderer->material;
        const platform::Texture* texture = material ? material->mainTexture : nullptr;
        const GLuint textureName = texture ? textures_.get(*texture) : textures_.white();
        glm::vec4 tint = renderer->color;
        if (material) tint *= material->tint;
        const int group = groupFor(mesh, textureName, material != nullptr, tint.a < 0.999f);
        ++groups_[static_cast<std::size_t>(group)].count;
        pending_.push_back({group, {model, tint}});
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
}

int MeshPass::draw(const FrameView& view) {
    if (ordered_.empty()) return 0;
    bindForDrawing(view);
    // Small things first, whole environments last: their far pixels then fail the depth test.
    int calls = 0;
    for (const Group& g : groups_) {
        if (!g.translucent && meshes_[static_cast<std::size_t>(g.mesh)].chunks.empty()) calls += drawGroup(g, view);
    }
    for (const Group& g : groups_) {
        if (!g.translucent && !meshes_[static_cast<std::size_t>(g.mesh)].chunks.empty()) calls += drawGroup(g, view);
    }
    glBindVertexArray(0);
    return calls;
}

int MeshPass::drawTranslucent(const FrameView& view) {
    const bool any = std::any_of(groups_.begin(), groups_.end(), [](const Group& g) { return g.translucent && g.count > 0; });
    if (!any) return 0;
    glUseProgram(program_);
    glBindVertexArray(vao_);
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

void MeshPass::bindForDrawing(const FrameView& view) {
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (ordered_.size() > instanceCapacity_) {
        // Grows the storage of the same buffer; no new GL object.
        while (instanceCapacity_ < ordered_.size()) instanceCapacity_ *= 2;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ordered_.size() * sizeof(Instance)), ordered_.data());

    glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    setLightingUniforms(program_, view);
    glUniform1f(glGetUniformLocation(program_, "uHasWater"), view.hasWater ? 1.0f : 0.0f);
    glUniform1f(glGetUniformLocation(program_, "uWaterLevel"), view.waterLevel);
    glUniform1i(glGetUniformLocation(program_, "uPaint"), 0);
    uniforms_ = {glGetUniformLocation(program_, "uPainted"), glGetUniformLocation(program_, "uSpecular"),
                 glGetUniformLocation(program_, "uEmissive")};
    glActiveTexture(GL_TEXTURE0);
}

int MeshPass::drawGroup(const Group& g, const FrameView& view) {
    const MeshRecord& mesh = meshes_[static_cast<std::size_t>(g.mesh)];
    if (g.count == 0 || mesh.indexCount == 0) return 0;
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // GL 3.3 has no base instance: point the per-instance attributes at the first one drawn.
    auto pointAt = [stride](std::size_t instance) {
        const std::size_t base = instance * sizeof(Instance);
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + column * sizeof(glm::vec4)));
        }
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, tint)));
    };
    glBindTexture(GL_TEXTURE_2D, g.texture);
    glUniform1f(uniforms_.painted, g.painted ? 1.0f : 0.0f);
    glUniform1f(uniforms_.specular, mesh.specular);
    glUniform1f(uniforms_.emissive, mesh.emissive);
    if (mesh.chunks.empty()) {
        pointAt(static_cast<std::size_t>(g.first));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(mesh.indexOffset), g.count);
        return 1;
    }
    int calls = 0;
    for (int i = 0; i < g.count; ++i) {
        const std::size_t instance = static_cast<std::size_t>(g.first + i);
        const glm::mat4& model = ordered_[instance].model;
        const float scale = largestScale(model);
        pointAt(instance);
        for (const MeshChunk& chunk : mesh.chunks) {
            if (!view.sphereVisible(glm::vec3(model * glm::vec4(chunk.center, 1.0f)), chunk.radius * scale)) continue;
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(chunk.indexCount), GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(chunk.firstIndex), 1);
            ++calls;
        }
    }
    return calls;
}

}  // namespace frontend
