#pragma once
// A line of floats along both edges of an open lane (the sea's), so that the edge where open
// water begins reads at a glance at race speed. Looks only: no collider, no component, so the
// renderer bakes them with the still scenery.
namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace scenes {

struct CourseDef;

inline constexpr float kLaneFloatSpacing = 3.0f;  // metres between floats along an edge
inline constexpr int kLaneFloatStripe = 4;        // every fourth float is the light one
// Just outside the edge, so a hull that touches a float has met the water already.
inline constexpr float kLaneFloatOffset = 0.4f;

// Adds the floats under `course`; nothing for a lane lined by banks.
void addLaneFloats(platform::Scene& scene, platform::SceneObject& course, const CourseDef& def);

}  // namespace scenes
