// The plain insides of the interface's surfaces (and of the shadows under them) drawn as one
// cheap quad each: the race HUD, the menu and the advertising overlay look as they do with
// every surface drawn whole over its whole shadow, to within a step of rounding, over the
// forest and at a size where the HUD's panels are large enough to be split.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/render/OffscreenContext.h"
#include "frontend/render/Overlay.h"
#include "frontend/render/RenderSettings.h"
#include "frontend/render/Renderer.h"
#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "scenes/SceneIndex.h"

namespace frontend {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Picture {
    std::vector<std::uint8_t> rgba;
    int quads = 0;
};

struct UiPlainInsides : ::testing::Test {
    OffscreenContext context;
    Renderer renderer;
    platform::Engine engine;

    void SetUp() override {
        std::string error;
        if (!context.open(kWidth, kHeight, &error)) GTEST_SKIP() << error;
        ASSERT_TRUE(renderer.init(&error)) << error;
        engine.onSceneLoaded = [this](platform::Scene& scene) { renderer.sceneLoaded(scene); };
        scenes::registerGameScenes(engine);
        engine.store().setInt(game::keys::kLevels, 5);
    }

    // Over the scene, which shows through the translucent panels and under the shadows.
    Picture draw(bool plainInsides, const Overlay& overlay) {
        RenderSettings settings;
        settings.uiPlainInsides = plainInsides;
        renderer.setSettings(settings);
        context.bind();
        renderer.render(engine.scene(), kWidth, kHeight, overlay);
        Picture picture;
        context.readPixels(picture.rgba);
        picture.quads = renderer.stats().uiQuads;
        return picture;
    }

    // Shows the scene a while (panels slide in), then draws it both ways.
    void expectTheSame(int scene, const Overlay& overlay) {
        engine.loadSceneNow(scene);
        for (int i = 0; i < 90; ++i) engine.step(1.0f / 30.0f);
        draw(true, overlay);  // glyphs the texts need are made before either picture
        const Picture split = draw(true, overlay);
        const Picture whole = draw(false, overlay);
        EXPECT_GT(split.quads, whole.quads) << "the insides were drawn apart";
        ASSERT_EQ(split.rgba.size(), whole.rgba.size());
        int most = 0;
        for (std::size_t i = 0; i < split.rgba.size(); i += 4) {
            for (std::size_t c = i; c < i + 3; ++c) most = std::max(most, std::abs(split.rgba[c] - whole.rgba[c]));
        }
        EXPECT_LE(most, 1) << "one layer instead of two rounds once, not twice";
    }
};

TEST_F(UiPlainInsides, TheRaceHudLooksTheSame) { expectTheSame(scenes::kRaceScene, {}); }

TEST_F(UiPlainInsides, TheMenuAndTheAdvertsOverItLookTheSame) {
    Overlay overlay;
    overlay.bannerVisible = true;
    overlay.bannerText = "A banner over the menu";
    overlay.notice = "A notice";
    expectTheSame(scenes::kMenuScene, overlay);
    overlay.interstitialVisible = true;
    overlay.interstitialTitle = "An interstitial";
    overlay.interstitialBody = "Over everything";
    overlay.interstitialHint = "Closes by itself";
    expectTheSame(scenes::kMenuScene, overlay);
}

}  // namespace
}  // namespace frontend
