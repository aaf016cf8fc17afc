#pragma once
// The meshes scenes can name in MeshRenderer::mesh, all generated in code (no asset files).
// Pure CPU; the renderer uploads a mesh when a scene first names it.
//
// "water" and "sky" carry no triangles: an active object with either id turns on the animated
// water surface at its height or the sky dome, which the renderer draws itself.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/render/MeshData.h"

namespace frontend {

inline constexpr std::string_view kWaterMesh = "water";
inline constexpr std::string_view kSkyMesh = "sky";
inline constexpr std::string_view kUnknownMesh = "unknown";  // the small magenta box

struct MeshAlias {
    std::string_view alias;
    std::string_view id;
};

// Every id the renderer knows, "unknown" last; aliases ("env_forest" for "forest") come apart.
const std::vector<std::string>& meshIds();
std::span<const MeshAlias> meshAliases();
std::string_view canonicalMeshId(std::string_view id);
// Whether `id` (or its alias) is one of meshIds(): any other id draws the magenta box.
bool knownMesh(std::string_view id);
// The mesh of an id from meshIds(); an id we do not know gets the magenta box.
MeshData generateMesh(std::string_view id);
// The same, generated once per process and kept: every renderer of the run shares it.
// Safe from any thread.
const MeshData& sharedMesh(std::string_view id);
// Whether sharedMesh(id) has been made already, so asking for it now costs no generating.
bool meshGenerated(std::string_view id);
// How many meshes this process has generated through sharedMesh: at most one per id.
std::size_t generatedMeshCount();
// Meshes whose objects wake up the water behind them.
bool leavesWake(std::string_view id);

}  // namespace frontend
