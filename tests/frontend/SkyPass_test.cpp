// Where the sky's triangle starts: every point of the screen that looks above the horizon
// must be over that line, or a strip of sky goes missing; and the line should not sit far
// below the horizon, or the sky pass shades the water's pixels for nothing.
#include "frontend/render/SkyPass.h"

#include <gtest/gtest.h>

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
