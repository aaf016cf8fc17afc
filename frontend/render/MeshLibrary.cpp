#include "frontend/render/MeshLibrary.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "frontend/render/MeshDetail.h"
#include "frontend/render/MeshGenerators.h"

namespace frontend {
namespace {

struct Recipe {
    const char* id;
    MeshData (*make)(int detail);
    int farVersions = 0;  // coarser versions make() draws for details 1 to farVersions
};

template <MeshData (*Make)()>
MeshData whole(int) {
    return Make();
}

MeshData none() { return {}; }

MeshData plainBox() {
    MeshBuilder b;
    b.setColor({0.8f, 0.8f, 0.8f}, true);
    b.box({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    return b.finish();
}

// The heavy meshes a course shows many of, or from far away, come with far versions.
const std::array<Recipe, 30> kRecipes = {{
    {"jetski0", [](int) { return meshes::jetski(0); }},
    {"jetski1", [](int) { return meshes::jetski(1); }},
    {"jetski2", [](int) { return meshes::jetski(2); }},
    {"gate", whole<meshes::gate>},
    {"finish", whole<meshes::finishArch>},
    {"coin", meshes::coin, 2},
    {"rock", whole<meshes::rock>},
    {"log", whole<meshes::log>},
    {"buoy", meshes::buoy, 2},
    {"barrel", whole<meshes::barrel>},
    {"marker", whole<meshes::laneMarker>},
    {"lanefloat", meshes::laneFloat, 2},
    {"lanefloat_light", meshes::laneFloatLight, 2},
    {"crate", whole<meshes::crate>},
    {"turntable", whole<meshes::turntable>},
    {"dock", whole<meshes::dock>},
    {"tree", meshes::tree, 2},
    {"bush", whole<meshes::bush>},
    {"bank", meshes::bank, 2},
    {"rockwall", meshes::rockWall, 3},
    {"cavewall", meshes::caveWall, 3},
    {"cave_ceiling", whole<meshes::caveCeiling>},
    {"island", whole<meshes::island>},
    {"forest", meshes::forestEnvironment, 3},
    {"cave", meshes::caveEnvironment, 2},
    {"sea", whole<meshes::seaEnvironment>},
    {"water", whole<none>},
    {"sky", whole<none>},
    {"box", whole<plainBox>},
    {"unknown", whole<meshes::unknownBox>},
}};

// Other names scenes and course files use for the same meshes.
const std::array<MeshAlias, 8> kAliases = {{
    // The best run's ghost: a jet ski's shape, drawn see-through and leaving no wake.
    {"ghost0", "jetski0"},
    {"ghost1", "jetski1"},
    {"ghost2", "jetski2"},
    {"env_forest", "forest"},
    {"env_cave", "cave"},
    {"env_sea", "sea"},
    {"rock_wall", "rockwall"},
    {"marker_buoy", "marker"},
}};

}  // namespace

std::span<const MeshAlias> meshAliases() { return kAliases; }

std::string_view canonicalMeshId(std::string_view id) {
    for (const MeshAlias& a : kAliases) {
        if (a.alias == id) return a.id;
    }
    return id;
}

const std::vector<std::string>& meshIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (const Recipe& r : kRecipes) out.emplace_back(r.id);
        return out;
    }();
    return ids;
}

bool knownMesh(std::string_view id) {
    const std::string_view canonical = canonicalMeshId(id);
    return std::find(meshIds().begin(), meshIds().end(), canonical) != meshIds().end();
}

MeshData generateMesh(std::string_view id) {
    const std::string_view canonical = canonicalMeshId(id);
    for (const Recipe& r : kRecipes) {
        if (canonical != r.id) continue;
        MeshData mesh = r.make(0);
        glm::vec3 error(0.0f);
        for (int detail = 1; detail <= r.farVersions; ++detail) {
            MeshData far = r.make(detail);
            // A tiled environment states its own error (measured on its scattered parts); a
            // coarser version never counts as finer than the one before it.
            if (mesh.chunks.empty()) far.detailError = measureDetailError(mesh, far);
            error = far.detailError = glm::max(error, far.detailError);
            mesh.farVersions.push_back(std::move(far));
        }
        return mesh;
    }
    return meshes::unknownBox();
}

namespace {

// One slot per id, made on first ask and never moved. Each mesh is generated exactly once, by
// whichever thread asks first (the background generator, the first frame's prefetch or the
// renderer); a second thread asking for the same mesh waits for it, one asking for another
// does not.
struct MeshSlot {
    std::once_flag once;
    std::unique_ptr<const MeshData> mesh;
    std::atomic<bool> ready{false};
};

struct MeshSlots {
    std::mutex guard;
    std::map<std::string, std::unique_ptr<MeshSlot>, std::less<>> slots;
    std::atomic<std::size_t> generated{0};
};

MeshSlots& meshSlots() {
    static MeshSlots instance;
    return instance;
}

MeshSlot& slotFor(std::string_view canonical) {
    MeshSlots& all = meshSlots();
    const std::lock_guard lock(all.guard);
    auto it = all.slots.find(canonical);
    if (it == all.slots.end()) it = all.slots.emplace(std::string(canonical), std::make_unique<MeshSlot>()).first;
    return *it->second;
}

}  // namespace

const MeshData& sharedMesh(std::string_view id) {
    const std::string_view canonical = canonicalMeshId(id);
    MeshSlot& slot = slotFor(canonical);
    std::call_once(slot.once, [&slot, canonical] {
        slot.mesh = std::make_unique<const MeshData>(generateMesh(canonical));
        meshSlots().generated.fetch_add(1);
        slot.ready.store(true, std::memory_order_release);
    });
    return *slot.mesh;
}

bool meshGenerated(std::string_view id) { return slotFor(canonicalMeshId(id)).ready.load(std::memory_order_acquire); }

std::size_t generatedMeshCount() { return meshSlots().generated.load(); }

bool leavesWake(std::string_view id) { return id.starts_with("jetski"); }

}  // namespace frontend
