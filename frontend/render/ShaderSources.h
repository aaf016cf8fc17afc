#pragma once
// GLSL 330 core sources of the renderer's programs, and the array sizes the C++ side shares
// with them.
namespace frontend::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kStretchVertex;
extern const char* const kStretchFragment;

// Sizes the C++ side must agree on.
inline constexpr int kMaxWakePoints = 99;  // WakeTrails::kMaxBoats * (kPointsPerBoat + 1)
inline constexpr int kMaxBoats = 3;
inline constexpr float kFoamMetres = 64.0f;   // WakeFoamMap::kMetres
inline constexpr float kFoamMaxSlope = 0.5f;  // WakeFoamMap::kMaxSlope
// The wave map: texels along a side of its tile (WaterWaves' kWaveTileMetres), and the
// steepest swell and ripple slopes its bytes stand for.
inline constexpr int kWaveMapTexels = 512;
inline constexpr float kSwellMaxSlope = 0.25f;
inline constexpr float kRippleMaxSlope = 0.165f;

}  // namespace frontend::shaders
