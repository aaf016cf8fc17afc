// The water as drawn: a jet ski running across it leaves a trail of foam behind it, which the
// water beside the trail does not show; seen from straight above. The water reads the wake's
// map only in the cells its wake reaches, and looks as if it read it everywhere.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/render/RenderSettings.h"
#include "platform/engine/Scene.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/MeshRenderer.h"
#include "tests/frontend/RendererFixture.h"

namespace frontend {
namespace {

using platform::Scene;
using platform::SceneObject;
using testing::kHeight;
using testing::kWidth;

struct WaterPass : testing::RendererFixture {
    // Mean brightness of a column band of the picture, over its middle half of rows.
    double brightness(int centreX, int halfWidth) const {
        double sum = 0;
        int n = 0;
        for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y) {
            for (int x = centreX - halfWidth; x <= centreX + halfWidth; ++x, ++n) {
                const std::uint8_t* p = at(x, y);
                sum += p[0] + p[1] + p[2];
            }
        }
        return sum / n;
    }
};

TEST_F(WaterPass, AJetSkiLeavesFoamBehindItAndNotBesideIt) {
    SceneObject* boat = nullptr;
    Scene& scene = engine.buildScene([&](Scene& s) {
        SceneObject& cameraObject = s.create("Camera");
        cameraObject.transform().localPosition = {0.0f, 30.0f, 4.0f};
        cameraObject.transform().localRotation = platform::eulerDegrees({90.0f, 0.0f, 0.0f});  // straight down
        s.setMainCamera(&cameraObject.addComponent<platform::Camera>());
        s.create("Water").addComponent<platform::MeshRenderer>().mesh = "water";
        boat = &s.create("Boat");
        boat->addComponent<platform::MeshRenderer>().mesh = "jetski0";
    });
    renderer.sceneLoaded(scene);
    // Two seconds at full speed along +z, passing under the camera: 28 m of trail.
    constexpr float kSpeed = 14.0f;
    for (int i = 0; i < 120; ++i) {
        boat->transform().localPosition = {0.0f, 0.0f, -12.0f + kSpeed * static_cast<float>(i) / 60.0f};
        frame(scene);
    }
    const double trail = brightness(kWidth / 2, 2);
    const double beside = brightness(kWidth / 2 + kWidth / 4, 2);  // about 13 m to the side
    EXPECT_GT(trail, beside + 40.0) << "trail " << trail << ", open water " << beside;

    // Once the boat is gone its trail is too: the foam map left behind is cleared.
    boat->setActive(false);
    frame(scene);
    EXPECT_NEAR(brightness(kWidth / 2, 2), brightness(kWidth / 2 + kWidth / 4, 2), 25.0);
}

TEST_F(WaterPass, TheCellsOutsideTheWakeLookAsIfTheyReadItsMap) {
    SceneObject* boat = nullptr;
    Scene& scene = engine.buildScene([&](Scene& s) {
        SceneObject& cameraObject = s.create("Camera");
        cameraObject.transform().localPosition = {0.0f, 6.0f, -14.0f};
        cameraObject.transform().localRotation = platform::eulerDegrees({14.0f, 0.0f, 0.0f});
        s.setMainCamera(&cameraObject.addComponent<platform::Camera>());
        s.create("Water").addComponent<platform::MeshRenderer>().mesh = "water";
        boat = &s.create("Boat");
        boat->addComponent<platform::MeshRenderer>().mesh = "jetski0";
    });
    renderer.sceneLoaded(scene);
    RenderSettings settings;
    settings.ui = false;
    std::vector<std::uint8_t> split, one;
    int splitCalls = 0;
    for (int i = 0; i < 60; ++i) {
        boat->transform().localPosition = {0.0f, 0.0f, -4.0f + 14.0f * static_cast<float>(i) / 60.0f};
        engine.step(1.0f / 60.0f);
        context.bind();
        for (bool cells : {true, false}) {
            settings.waterByCells = cells;
            renderer.setSettings(settings);
            renderer.render(scene, kWidth, kHeight, {});
            context.readPixels(cells ? split : one);
            if (cells) splitCalls = renderer.stats().drawCalls;
        }
    }
    EXPECT_EQ(splitCalls, renderer.stats().drawCalls + 1) << "the wake's cells, then the rest";
    EXPECT_TRUE(split == one);
}

}  // namespace
}  // namespace frontend
