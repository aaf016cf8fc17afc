/*
 * Walks both edges of a lane without banks, piece by piece, and sets a float mesh every
 * kLaneFloatSpacing, pushed slightly outward, as children of the course.
 */
#include "scenes/LaneFloats.h"

#include <glm/geometric.hpp>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/widgets/MeshRenderer.h"
#include "scenes/CourseGeometry.h"

namespace scenes {

void addLaneFloats(platform::Scene& scene, platform::SceneObject& course, const CourseDef& def) {
    if (hasBanks(def.environment)) return;
    int made = 0;
    for (const float side : {-1.0f, 1.0f}) {
        const std::vector<glm::vec3> edge = laneEdge(def, side);
        float next = 0.0f;  // along the current piece of the edge, where the next float goes
        for (std::size_t k = 0; k + 1 < edge.size(); ++k) {
            const glm::vec3 from = edge[k];
            const float length = glm::length(edge[k + 1] - from);
            // Points that coincide give no direction, and the division below would fail.
            if (length <= 0.0f) continue;
            const glm::vec3 along = (edge[k + 1] - from) / length;
            const glm::vec3 outward = glm::vec3(along.z, 0.0f, -along.x) * side;  // away from the lane
            for (; next <= length; next += kLaneFloatSpacing) {
                platform::SceneObject& buoy = scene.create("LaneFloat" + std::to_string(++made), &course);
                buoy.transform().setPosition(from + along * next + outward * kLaneFloatOffset);
                buoy.addComponent<platform::MeshRenderer>().mesh =
                    made % kLaneFloatStripe == 0 ? "lanefloat_light" : "lanefloat";
            }
            // Carries the rest of the spacing over the corner. A 4 m piece gets floats at 0 and 3,
            // leaves next at 6, and so the following piece starts at 2.
            next -= length;
        }
    }
}

}  // namespace scenes
