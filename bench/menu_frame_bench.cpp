// One menu frame: the showroom camera orbiting the jet ski while ten panels slide in.
#include <benchmark/benchmark.h>

#include "game/menu/CameraMove2.h"
#include "game/menu/UI_SlideIn.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/RectTransform.h"

namespace {

// Times single engine steps of 1/60 s on a scene built once, before the timed loop. The panel
// pointers gathered during the build are used in the loop to switch the panels off and on, so they
// rely on that scene staying loaded.
constexpr int kPanels = 10;
constexpr int kFramesPerSlide = 90;  // the panels are shown anew this often

void BM_MenuFrame(benchmark::State& state) {
    platform::Engine engine;
    std::vector<platform::SceneObject*> panels;
    engine.buildScene([&](platform::Scene& s) {
        platform::SceneObject& root = s.create("VehicleRoot");
        platform::SceneObject& cameraObject = s.create("ShowroomCamera");
        cameraObject.transform().setPosition(glm::vec3(0.0f, 2.0f, -8.0f));
        s.setMainCamera(&cameraObject.addComponent<platform::Camera>());
        cameraObject.addComponent<game::CameraMove2>().vehicleRoot = &root.transform();
        for (int k = 0; k < kPanels; ++k) {
            platform::SceneObject& panel = s.create("Panel");
            panel.addComponent<platform::RectTransform>();
            auto& slide = panel.addComponent<game::UI_SlideIn>();
            // Spreads the panels over slide types 0 to 3: k = 0, 4 and 8 get type 0, k = 2 and 6
            // get type 2.
            slide.slideType = static_cast<game::UI_SlideIn::SlideType>(k % 4);
            slide.smooth = 0.2f;
            panels.push_back(&panel);
        }
    });
    int frame = 0;
    for (auto _ : state) {
        // The counter rises before the test, so the first switch comes on iteration 90. Timing is
        // not paused, so its cost is averaged into the frame time.
        if (++frame % kFramesPerSlide == 0) {
            for (platform::SceneObject* panel : panels) {
                panel->setActive(false);
                panel->setActive(true);
            }
        }
        engine.step(1 / 60.f);
    }
    benchmark::DoNotOptimize(panels.front()->getComponent<platform::RectTransform>()->anchoredPosition);
}
BENCHMARK(BM_MenuFrame);

}  // namespace
