#pragma once
// Drives the player's jet ski the way a player would: it looks at what is on screen (the
// lane ahead, the obstacles in it) and holds the same on-screen pads a finger would.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameInput.h"

namespace platform {
class Engine;
}

namespace app {

struct PilotChart {
    std::vector<glm::vec2> lane;  // centre line, x and z
    std::vector<float> halfWidth;
    struct Obstacle {
        glm::vec2 at;
        float radius;
    };
    std::vector<Obstacle> obstacles;
};

class Autopilot {
public:
    Autopilot(platform::Engine& engine, PilotChart chart);
    // The chart of level n's course file; nothing, with the message, if it cannot be read.
    static std::unique_ptr<Autopilot> forLevel(platform::Engine& engine, int level, std::string* error);

    FrameInput decide();

private:
    struct LanePoint {
        float along;
        float offset;
    };
    LanePoint locate(glm::vec2 at) const;
    glm::vec2 pointAt(float along, float offset) const;
    float halfWidthAt(float along) const;
    float avoidanceOffset(float along, float lookahead, float currentOffset) const;
    bool obstacleClose(float along, float offset, float distance) const;

    platform::Engine& engine_;
    PilotChart chart_;
    struct PlacedObstacle {
        float along;
        float offset;
        float radius;
    };
    std::vector<float> cumulative_;
    std::vector<PlacedObstacle> placed_;
    glm::vec2 lastPosition_{0.0f};
    bool hasLast_ = false;
    int stuckFrames_ = 0;
    int reversing_ = 0;
};

}  // namespace app
