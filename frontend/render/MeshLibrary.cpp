#include "frontend/render/MeshLibrary.h"

#include <array>
#include <map>
#include <memory>

#include "frontend/render/MeshGenerators.h"

namespace frontend {
namespace {

struct Recipe {
    const char* id;
    MeshData (*make)();
};

MeshData none() { return {}; }

const std::array<Recipe, 27> kRecipes = {{
    {"jetski0", [] { return meshes::jetski(0); }},
    {"jetski1", [] { return meshes::jetski(1); }},
    {"jetski2", [] { return meshes::jetski(2); }},
    {"gate", meshes::gate},
    {"finish", meshes::finishArch},
    {"coin", meshes::coin},
    {"rock", meshes::rock},
    {"log", meshes::log},
    {"buoy", meshes::buoy},
    {"barrel", meshes::barrel},
    {"marker", meshes::laneMarker},
    {"crate", meshes::crate},
    {"turntable", meshes::turntable},
    {"dock", meshes::dock},
    {"tree", meshes::tree},
    {"bush", meshes::bush},
    {"bank", meshes::bank},
    {"rockwall", meshes::rockWall},
    {"cave_ceiling", meshes::caveCeiling},
    {"island", meshes::island},
    {"forest", meshes::forestEnvironment},
    {"cave", meshes::caveEnvironment},
    {"sea", meshes::seaEnvironment},
    {"water", none},
    {"sky", none},
    {"box",
     [] {
         MeshBuilder b;
         b.setColor({0.8f, 0.8f, 0.8f}, true);
         b.box({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
         return b.finish();
     }},
    {"unknown", meshes::unknownBox},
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

MeshData generateMesh(std::string_view id) {
    const std::string_view canonical = canonicalMeshId(id);
    for (const Recipe& r : kRecipes) {
        if (canonical == r.id) return r.make();
    }
    return meshes::unknownBox();
}

const MeshData& sharedMesh(std::string_view id) {
    static std::map<std::string, std::unique_ptr<const MeshData>, std::less<>> made;
    const std::string_view canonical = canonicalMeshId(id);
    auto it = made.find(canonical);
    if (it == made.end())
        it = made.emplace(std::string(canonical), std::make_unique<const MeshData>(generateMesh(canonical))).first;
    return *it->second;
}

bool leavesWake(std::string_view id) { return id.starts_with("jetski"); }

}  // namespace frontend
