// The start card with the keys stands clear of the player's jet ski at every window shape: the
// jet ski's box, seen through the chase camera as the renderer sees it, and the card's place
// from the interface layout do not meet. Pure CPU: no window, no GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "frontend/render/UiLayout.h"
#include "game/progress/Keys.h"
#include "game/race/JetSky_Colliders.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Camera.h"
#include "scenes/SceneIndex.h"
#include "tests/frontend/RaceStates.h"

namespace frontend {
namespace {

// Hull and rider, helmet included, around the jet ski's origin (metres, its own axes).
constexpr glm::vec3 kJetSkiLow{-0.7f, -0.2f, -1.4f};
constexpr glm::vec3 kJetSkiHigh{0.7f, 1.8f, 1.4f};

// The window pixels the jet ski covers, as the renderer projects the main camera's view.
ScreenRect jetSkiOnScreen(platform::Scene& scene, const UiViewport& viewport) {
    const platform::Camera& camera = *scene.mainCamera();
    const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) *
                           glm::mat4_cast(glm::conjugate(camera.transform().rotation())) *
                           glm::translate(glm::mat4(1.0f), -camera.transform().position());
    const glm::mat4 projection = glm::perspective(
        glm::radians(camera.fieldOfView), viewport.area.width / viewport.area.height, camera.nearClip, camera.farClip);
    const platform::Transform& jetSki = testing::findComponent<game::JetSky_Colliders>(scene)->transform();
    glm::vec2 low{1e9f}, high{-1e9f};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local{corner & 1 ? kJetSkiHigh.x : kJetSkiLow.x, corner & 2 ? kJetSkiHigh.y : kJetSkiLow.y,
                              corner & 4 ? kJetSkiHigh.z : kJetSkiLow.z};
        const glm::vec3 world = jetSki.position() + jetSki.rotation() * local;
        const glm::vec4 clip = projection * view * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::vec2 pixel{viewport.area.x + (ndc.x * 0.5f + 0.5f) * viewport.area.width,
                              viewport.area.y + (0.5f - ndc.y * 0.5f) * viewport.area.height};
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(DriveCard, StandsClearOfThePlayersJetSkiAtEveryWindowShape) {
    const struct {
        int width, height;
    } shapes[] = {{1280, 720}, {800, 600}, {2560, 1080}, {900, 1200}, {1080, 1920}, {3840, 1080}};
    for (int level : {1, 11, 21}) {
        platform::Engine engine;
        scenes::registerGameScenes(engine);
        engine.store().setInt(game::keys::kLevels, level);
        engine.loadSceneNow(scenes::kRaceScene);
        for (int frame = 0; frame < 30; ++frame) engine.step(1.0f / 60.0f);
        for (const auto& shape : shapes) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " at " << shape.width << "x" << shape.height);
            UiLayout layout;
            layout.build(engine.scene(), shape.width, shape.height);
            const std::optional<ScreenRect> card = layout.rectOf(*engine.scene().find("DriveHint"));
            ASSERT_TRUE(card.has_value());
            const ScreenRect jetSki = jetSkiOnScreen(engine.scene(), layout.viewport());
            EXPECT_FALSE(overlap(*card, jetSki)) << "card y " << card->y << ".." << card->y + card->height
                                                 << ", jet ski y " << jetSki.y << ".." << jetSki.y + jetSki.height;
        }
    }
}

}  // namespace
}  // namespace frontend
