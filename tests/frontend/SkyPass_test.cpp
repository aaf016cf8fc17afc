// Whether the sky is drawn at all: it is skipped only when no point of the screen looks above
// the horizon, and the line found should hug the horizon. The sun's disc is drawn while it can
// reach the screen, and left out once it is wholly outside the view.
#include "frontend/render/SkyPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Transform.h"

namespace frontend {
namespace {

struct Camera {
    glm::vec3 position;
    glm::vec3 eulerDegrees;  // pitch down, yaw, roll
    float fovDegrees;
    float aspect;
};

// The view the renderer builds: a left-handed world seen by GL down -z.
glm::mat4 viewProjection(const Camera& c) {
    const glm::quat rotation = platform::eulerDegrees(c.eulerDegrees);
    const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) *
                           glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1.0f), -c.position);
    return glm::perspective(glm::radians(c.fovDegrees), c.aspect, 0.3f, 2000.0f) * view;
}

// How far above the camera the ray through a screen point climbs per metre ahead.
float rise(const glm::mat4& viewProj, const Camera& c, float x, float y) {
    const glm::vec4 far = glm::inverse(viewProj) * glm::vec4(x, y, 1.0f, 1.0f);
    return glm::normalize(glm::vec3(far) / far.w - c.position).y;
}

TEST(SkyBottom, EveryPointAboveTheHorizonIsOverTheLineAndTheLineHugsTheHorizon) {
    const Camera cameras[] = {
        {{0, 3, 0}, {8, 0, 0}, 60, 16.0f / 9},       // a race camera looking a little down
        {{5, 12, -40}, {20, 75, 0}, 60, 16.0f / 9},  // higher, steeper, turned
        {{0, 2, 0}, {-15, 0, 0}, 60, 4.0f / 3},      // looking up: the horizon low on the screen
        {{0, 3, 0}, {5, 30, 25}, 70, 16.0f / 9},     // rolled in a turn
        {{0, 3, 0}, {0, 0, -20}, 90, 21.0f / 9},     // rolled the other way, wide
    };
    for (const Camera& c : cameras) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.eulerDegrees.x << " yaw " << c.eulerDegrees.y << " roll "
                                        << c.eulerDegrees.z);
        const glm::mat4 vp = viewProjection(c);
        const float bottom = skyBottom(glm::inverse(vp), c.position);
        ASSERT_GT(bottom, -1.0f) << "the horizon crosses each of these screens";
        ASSERT_LT(bottom, 1.0f);
        float lowestSky = 2.0f;
        for (int i = 0; i <= 64; ++i) {
            for (int j = 0; j <= 64; ++j) {
                const float x = -1.0f + static_cast<float>(i) / 32.0f, y = -1.0f + static_cast<float>(j) / 32.0f;
                if (rise(vp, c, x, y) <= 0.0f) continue;
                EXPECT_GE(y, bottom) << "sky at (" << x << ", " << y << ") is cut off";
                lowestSky = std::min(lowestSky, y);
            }
        }
        EXPECT_LT(lowestSky - bottom, 0.1f) << "the line lies well below the horizon";
    }
}

// The frame's view as the renderer builds it: the frustum's planes, normalised.
FrameView frameView(const Camera& c, glm::vec3 sunDirection) {
    FrameView view;
    view.viewProjection = viewProjection(c);
    const glm::mat4 m = glm::transpose(view.viewProjection);
    view.frustum = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& plane : view.frustum) plane /= glm::length(glm::vec3(plane));
    view.lighting.sunDirection = sunDirection;
    return view;
}

glm::vec3 direction(float heightDegrees, float turnDegrees) {
    const float h = glm::radians(heightDegrees), t = glm::radians(turnDegrees);
    return {std::cos(h) * std::sin(t), std::sin(h), std::cos(h) * std::cos(t)};
}

TEST(SunDisc, IsDrawnWhileItCanReachTheScreen) {
    // Looking level along +z, 60 degrees high: the top of the screen is 30 degrees up.
    const Camera level{{0, 3, 0}, {0, 0, 0}, 60, 16.0f / 9};
    constexpr float kTop = 30.0f;
    const float reach = SkyPass::kSunDiscDegrees;
    const struct {
        float height, turn;
        bool inView;
    } cases[] = {
        {10, 0, true},                   // on the screen
        {kTop + reach * 0.5f, 0, true},  // above its top edge, the disc's rim still on it
        {kTop + reach * 1.5f, 0, false},
        {10, 180, false},  // behind the camera
        {-reach * 0.5f, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sun " << c.height << " degrees up, turned " << c.turn);
        EXPECT_EQ(SkyPass::sunDiscInView(frameView(level, direction(c.height, c.turn))), c.inView);
    }
}

TEST(SkyBottom, NoSkyWhenLookingDownAndAllSkyWhenTheHorizonIsNotAcross) {
    const Camera down{{0, 30, 0}, {80, 0, 0}, 60, 16.0f / 9};
    EXPECT_GE(skyBottom(glm::inverse(viewProjection(down)), down.position), 1.0f);
    const Camera up{{0, 2, 0}, {-80, 0, 0}, 60, 16.0f / 9};
    EXPECT_EQ(skyBottom(glm::inverse(viewProjection(up)), up.position), -1.0f) << "all of it above the horizon";
    const Camera upsideDown{{0, 3, 0}, {0, 0, 180}, 60, 16.0f / 9};
    EXPECT_EQ(skyBottom(glm::inverse(viewProjection(upsideDown)), upsideDown.position), -1.0f)
        << "the sky is drawn whole";
}

}  // namespace
}  // namespace frontend
