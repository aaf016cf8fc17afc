// A steady menu frame allocates nothing: the showroom camera orbiting, ten sliding panels at
// rest and the shop panel's per-frame pass.
#include <gtest/gtest.h>

#include <array>

#include "game/menu/BUY_Vehicals.h"
#include "game/menu/CameraMove2.h"
#include "game/menu/Main_Menu.h"
#include "game/menu/UI_SlideIn.h"
#include "game/menu/unlock.h"
#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/RectTransform.h"
#include "tests/alloc/AllocationCounter.h"

namespace game {
namespace {

constexpr int kPanels = 10;

void buildMenuFrameScene(platform::Engine& engine) {
    engine.buildScene(
        [&](platform::Scene& s) {
            platform::SceneObject& root = s.create("VehicleRoot");
            platform::SceneObject& cameraObject = s.create("ShowroomCamera");
            cameraObject.transform().setPosition(glm::vec3(0.0f, 2.0f, -8.0f));
            s.setMainCamera(&cameraObject.addComponent<platform::Camera>());
            cameraObject.addComponent<CameraMove2>().vehicleRoot = &root.transform();

            for (int k = 0; k < kPanels; ++k) {
                platform::SceneObject& panel = s.create("Panel");
                // The panels rest at different places, from (0, 0) for the first to (90, -45) for
                // the tenth.
                panel.addComponent<platform::RectTransform>().anchoredPosition =
                    glm::vec2(10.0f * static_cast<float>(k), -5.0f * static_cast<float>(k));
                auto& slide = panel.addComponent<UI_SlideIn>();
                // The remainder runs through the values 0 to 3, so ten panels cover all four: 0
                // and 1 are used three times each, 2 and 3 twice.
                slide.slideType = static_cast<UI_SlideIn::SlideType>(k % 4);
                slide.smooth = 0.3f;
            }

            auto& shop = s.create("Shop").addComponent<BUY_Vehicals>();
            shop.Buy2 = &s.create("Buy2");
            shop.Buy3 = &s.create("Buy3");
            shop.previous = &s.create("previous");
            shop.Coins_Low = &s.create("Coins_Low");

            s.create("Menu").addComponent<Main_Menu>();
            auto& locks = s.create("Locks").addComponent<unlock>();
            for (int k = 0; k < 11; ++k) locks.Locks.push_back(&s.create("Lock"));
        },
        0);
}

TEST(MenuFrameAlloc, SteadyMenuFramesAllocateNothing) {
    platform::Engine engine;
    // Stored before the scene is built, so the components find the value from their first frame
    // on.
    engine.store().setInt(keys::kRacingFlagBought, 1);
    buildMenuFrameScene(engine);
    // A single finger in the Moved phase, 1.5 units sideways. The array is made once, outside the
    // loops, and handed over again for the measured frames.
    const std::array<platform::Touch, 1> drag{
        platform::Touch{0, glm::vec2(900.0f, 500.0f), glm::vec2(1.5f, 0.0f), platform::TouchPhase::Moved}};

    // Warm up until the panels rest, with a drag on the way so both camera paths have run.
    for (int frame = 0; frame < 240; ++frame) {
        // The drag is set once and stays until it is cleared 60 frames later; the 80 frames after
        // that let the camera go back to its path without a finger before the count begins.
        if (frame == 100) engine.input().setTouches(drag);
        if (frame == 160) engine.input().clearTouches();
        engine.step(1 / 60.f);
    }

    // One counter spans the whole loop, so setting and clearing the touches is charged as well as
    // the steps. The 120 frames split into 40 without a finger, 40 with the drag and 40 after it.
    platform::testing::AllocationCounter counter;
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 40) engine.input().setTouches(drag);
        if (frame == 80) engine.input().clearTouches();
        engine.step(1 / 60.f);
    }
    EXPECT_EQ(counter.allocations(), 0u);
}

}  // namespace
}  // namespace game
