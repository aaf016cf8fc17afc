#pragma once
// Counters of one rendered frame, read by tests and the frame-time benchmark: a steady frame
// must create no GL object at all.
#include <cstdint>

namespace frontend {

struct RenderStats {
    int drawCalls = 0;                  // last frame, 3D and UI together
    int instancesDrawn = 0;             // mesh instances submitted last frame (after culling)
    std::int64_t meshVertices = 0;      // of those instances: vertices sent (the scenery's share of vertex work)
    int meshProgramChanges = 0;         // last frame, programs switched between the meshes' draws
    int meshTextureChanges = 0;         // likewise
    int meshUniformChanges = 0;         // per-draw uniforms given a new value, likewise
    int unknownMeshObjects = 0;         // active objects whose mesh id is not one we generate
    int uiQuads = 0;                    // quads of the user interface last frame
    int unknownSprites = 0;             // images whose sprite name we do not draw (shown as panels)
    int textLayouts = 0;                // labels laid out afresh last frame (their text changed)
    int glObjectsCreatedLastFrame = 0;  // buffers, textures, arrays, programs, framebuffers
    std::int64_t glObjectsCreatedTotal = 0;
    int sceneTargetStorageChanges = 0;  // since start-up: storage made for the scaled scene's target
    // Program and state combinations (DrawRecord) the last frame drew with for the first time:
    // the driver builds code for each in that frame. And all drawn since start-up, warm-ups too.
    int firstDraws = 0;
    int drawCombinations = 0;
};

}  // namespace frontend
