#pragma once
// A generated mesh on the CPU: flat-shaded triangles with a colour per vertex. The colour's
// alpha marks paintable surfaces, which take the material's texture instead of their own
// colour (a jet ski's hull takes its paint, the rider keeps his suit).
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace frontend {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};  // rgb, a = paint mask (1: the material's texture shows here)
    glm::vec2 uv{0.0f};
};

// A run of a big mesh's indices covering one tile of ground, culled on its own.
struct MeshChunk {
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    glm::ivec2 tile{0};  // which tile: the far versions of the mesh split along the same grid
};

// The full mesh and at most three far versions.
inline constexpr int kMeshVersions = 4;

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<MeshChunk> chunks;  // empty: drawn and culled whole
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    float specular = 0.15f;  // highlight strength of the whole mesh
    float emissive = 0.0f;   // share of the colour that ignores lighting
    // Coarser stand-ins for seeing the mesh from afar, each coarser than the one before, within
    // the full mesh's bounds; empty for a mesh that looks the same at any distance.
    std::vector<MeshData> farVersions;
    // Of a far version: the furthest its surface strays from the full mesh's along each axis, in
    // mesh units (scaled by the object, it is how many metres the stand-in can be off).
    glm::vec3 detailError{0.0f};

    glm::vec3 center() const { return (boundsMin + boundsMax) * 0.5f; }
    float radius() const { return glm::length(boundsMax - boundsMin) * 0.5f; }
};

// Sorts a mesh's triangles into square tiles of the ground plane and records each tile as a
// chunk, so a camera inside a whole environment draws only the tiles in front of it.
void splitIntoTiles(MeshData& mesh, float tileSize);

}  // namespace frontend
