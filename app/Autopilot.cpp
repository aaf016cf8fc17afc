#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/widgets/Camera.h"
#include "scenes/CourseLoader.h"

namespace app {
namespace {

constexpr float kClearance = 3.0f;    // metres kept between hull and obstacle
constexpr float kDeadZone = 3.0f;     // degrees of heading error left alone
constexpr float kBrakeAngle = 70.0f;  // turn hard on the spot rather than overshoot

float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

Autopilot::Autopilot(platform::Engine& engine, PilotChart chart) : engine_(engine), chart_(std::move(chart)) {
    cumulative_.push_back(0.0f);
    for (std::size_t i = 1; i < chart_.lane.size(); ++i) {
        cumulative_.push_back(cumulative_.back() + glm::length(chart_.lane[i] - chart_.lane[i - 1]));
    }
    // Obstacles never move: where they sit along the lane is worked out once.
    for (const auto& obstacle : chart_.obstacles) {
        const LanePoint where = locate(obstacle.at);
        placed_.push_back({where.along, where.offset, obstacle.radius});
    }
}

Autopilot::LanePoint Autopilot::locate(glm::vec2 at) const {
    LanePoint best{0.0f, 0.0f};
    float bestDistance = 1e30f;
    for (std::size_t i = 1; i < chart_.lane.size(); ++i) {
        const glm::vec2 a = chart_.lane[i - 1];
        const glm::vec2 b = chart_.lane[i];
        const glm::vec2 ab = b - a;
        const float length = glm::length(ab);
        if (length <= 0.0f) continue;
        const float t = std::clamp(glm::dot(at - a, ab) / (length * length), 0.0f, 1.0f);
        const glm::vec2 closest = a + ab * t;
        const float distance = glm::length(at - closest);
        if (distance < bestDistance) {
            bestDistance = distance;
            // Positive offsets lie to the right of the direction of travel.
            best = {cumulative_[i - 1] + t * length, -cross(ab / length, at - a)};
        }
    }
    return best;
}

glm::vec2 Autopilot::pointAt(float along, float offset) const {
    along = std::clamp(along, 0.0f, cumulative_.back());
    std::size_t i = 1;
    while (i + 1 < chart_.lane.size() && cumulative_[i] < along) ++i;
    const glm::vec2 a = chart_.lane[i - 1];
    const glm::vec2 b = chart_.lane[i];
    const float length = std::max(glm::length(b - a), 1e-4f);
    const glm::vec2 dir = (b - a) / length;
    const glm::vec2 rightOfTravel{dir.y, -dir.x};
    return a + dir * (along - cumulative_[i - 1]) + rightOfTravel * offset;
}

float Autopilot::halfWidthAt(float along) const {
    std::size_t i = 1;
    while (i + 1 < chart_.lane.size() && cumulative_[i] < along) ++i;
    return std::min(chart_.halfWidth[i - 1], chart_.halfWidth[i]);
}

// The sideways line through the obstacles ahead: of the offsets that keep clear of every
// obstacle in the window, the one closest to the centre line and to where the jet ski is.
float Autopilot::avoidanceOffset(float along, float lookahead, float currentOffset) const {
    const float half = halfWidthAt(along) - 2.5f;
    float best = 0.0f;
    float bestCost = 1e30f;
    for (float candidate = -half; candidate <= half; candidate += 0.5f) {
        float cost = std::abs(candidate) * 0.2f + std::abs(candidate - currentOffset) * 0.05f;
        for (const PlacedObstacle& where : placed_) {
            const float ahead = where.along - along;
            if (ahead < -6.0f || ahead > lookahead) continue;
            const float need = where.radius + kClearance;
            const float gap = std::abs(candidate - where.offset) - need;
            if (gap < 0.0f) cost += 1000.0f - gap * 100.0f;
            // Swinging across an obstacle's line just before it is as bad as aiming at it.
            const bool crosses = std::min(candidate, currentOffset) < where.offset + need &&
                                 std::max(candidate, currentOffset) > where.offset - need;
            if (crosses && ahead > -2.0f && ahead < 25.0f) cost += 500.0f;
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = candidate;
        }
    }
    return best;
}

// Whether an obstacle ahead sits close to the line the jet ski is on.
bool Autopilot::obstacleClose(float along, float offset, float distance) const {
    for (const PlacedObstacle& where : placed_) {
        const float ahead = where.along - along;
        if (ahead > 0.0f && ahead < distance && std::abs(where.offset - offset) < where.radius + kClearance + 2.0f) {
            return true;
        }
    }
    return false;
}

FrameInput Autopilot::decide() {
    FrameInput input;
    auto* camera = engine_.scene().mainCamera();
    auto* chase = camera ? camera->sceneObject().getComponent<platform::ChaseCamera>() : nullptr;
    platform::SceneObject* jetSki = chase ? chase->target() : nullptr;
    if (!jetSki || chart_.lane.size() < 2) return input;

    const glm::vec3 position3 = jetSki->transform().position();
    const glm::vec3 forward3 = jetSki->transform().forward();
    const glm::vec2 position{position3.x, position3.z};
    const glm::vec2 forward = glm::normalize(glm::vec2{forward3.x, forward3.z});
    const float dt = engine_.time().deltaTime();
    const float speed = hasLast_ && dt > 0.0f ? glm::length(position - lastPosition_) / dt : 0.0f;
    lastPosition_ = position;
    hasLast_ = true;

    const LanePoint here = locate(position);
    const float offset = avoidanceOffset(here.along, 45.0f, here.offset);
    // A short look ahead near obstacles keeps the jet ski on the chosen side of them.
    const bool tight = obstacleClose(here.along, offset, 30.0f) || std::abs(offset - here.offset) > 2.0f;
    const float lookahead = tight ? 7.0f + speed * 0.4f : 10.0f + speed * 0.8f;
    const glm::vec2 target = pointAt(here.along + lookahead, offset);
    const glm::vec2 toTarget = target - position;
    if (glm::length(toTarget) < 1e-3f) return input;
    const float error =
        glm::degrees(std::atan2(cross(glm::normalize(toTarget), forward), glm::dot(forward, glm::normalize(toTarget))));
    // Jammed against something: back off for a moment, as a player would.
    stuckFrames_ = speed < 1.0f && !reversing_ ? stuckFrames_ + 1 : 0;
    if (stuckFrames_ > 45) {
        reversing_ = 60;
        stuckFrames_ = 0;
    }
    if (reversing_ > 0) {
        --reversing_;
        input.brake = true;
        input.left = error > kDeadZone;  // the stern swings the other way
        input.right = error < -kDeadZone;
        return input;
    }
    input.right = error > kDeadZone;
    input.left = error < -kDeadZone;
    const bool slowDown = tight && std::abs(error) > 20.0f && speed > 9.0f;
    input.throttle = (std::abs(error) < kBrakeAngle && !slowDown) || speed < 4.0f;
    input.brake = !input.throttle;
    return input;
}

}  // namespace app

namespace app {

std::unique_ptr<Autopilot> Autopilot::forLevel(platform::Engine& engine, int level, std::string* error) {
    const auto course = scenes::loadCourse(scenes::courseFilePath(level), error);
    if (!course) return nullptr;
    PilotChart chart;
    for (const scenes::LanePoint& point : course->lane) {
        chart.lane.push_back({point.position.x, point.position.z});
        chart.halfWidth.push_back(point.width * 0.5f);
    }
    for (const scenes::ObstacleDef& obstacle : course->obstacles) {
        chart.obstacles.push_back(
            {{obstacle.position.x, obstacle.position.z}, 0.5f * std::hypot(obstacle.size.x, obstacle.size.z)});
    }
    return std::make_unique<Autopilot>(engine, std::move(chart));
}

}  // namespace app
