// The scene is left undrawn where the interface paints over it at full cover: the rectangles
// are the plain insides of opaque surfaces only, the scene's fragments there are rejected,
// and the picture is the same to the pixel as with the scene drawn everywhere.
#include "frontend/render/OpaqueCover.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/render/OffscreenContext.h"
#include "frontend/render/Overlay.h"
#include "frontend/render/OverlayLayout.h"
#include "frontend/render/RenderSettings.h"
#include "frontend/render/Renderer.h"
#include "frontend/render/UiShapes.h"
#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "scenes/SceneIndex.h"
#include "scenes/UiBuilder.h"

namespace frontend {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Edges may touch, but there is no tolerance: a cover rounded outwards by a fraction of a pixel
// fails.
bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Takes sides off both left and right, so a width of 600 with sides of 10 becomes 580. y grows
// downwards, so top moves the origin.
ScreenRect shrunk(const ScreenRect& r, float sides, float top, float bottom) {
    return {r.x + sides, r.y + top, r.width - 2.0f * sides, r.height - top - bottom};
}

// Bounds the cover from both sides: it must stay within the plain inside of each surface, yet not
// be trimmed much further than whole pixels need.
TEST(OpaqueCoverRects, OnlyThePlainInsidesOfOpaqueSurfaces) {
    platform::Engine engine;
    platform::Scene& scene = engine.buildScene([](platform::Scene& s) {
        platform::SceneObject& canvas = scenes::ui::canvas(s, "Canvas");
        scenes::ui::panel(s, canvas, "SeeThrough", {{-500, 200}, {400, 300}}, {0.1f, 0.2f, 0.3f, 0.9f});
        // This panel has full alpha too and is still expected to stay out, so alpha alone does not
        // make a surface count.
        scenes::ui::panel(s, canvas, "HouseStyle", {{0, 200}, {400, 300}}, glm::vec4(1.0f));
        scenes::ui::image(s, canvas, "Icon", {{500, 200}, {300, 300}}, "coin", {1, 1, 1, 1});
        scenes::ui::panel(s, canvas, "Opaque", {{0, -200}, {600, 200}}, {0.2f, 0.5f, 0.9f, 1.0f});
    });
    UiLayout layout;
    layout.build(scene, kWidth, kHeight);
    const float scale = layout.viewport().scale;
    Overlay overlay;
    OpaqueCover cover;

    cover.collect(layout, overlay, kWidth, kHeight);
    ASSERT_EQ(cover.rects().size(), 1u) << "the opaque panel alone; see-through ones and icons let the scene show";
    const ScreenRect opaque = *layout.rectOf(*scene.find("Opaque"));
    PlainInside plain;
    // plainInside takes half sizes. The rectangle is already in pixels, so the canvas length
    // beside it is scaled to match.
    ASSERT_TRUE(plainInside(UiShape::Panel, opaque.width * 0.5f, opaque.height * 0.5f, 22.0f * scale, &plain));
    EXPECT_TRUE(inside(cover.rects()[0], shrunk(opaque, plain.side, plain.top, plain.bottom)))
        << "rim, rounded ends and highlight stay out";
    // Rounding inwards to whole pixels costs less than one pixel at each side, so less than two in
    // width.
    EXPECT_GT(cover.rects()[0].width, opaque.width - 2.0f * plain.side - 2.0f) << "whole pixels, no more trimmed";

    overlay.bannerVisible = true;
    overlay.interstitialVisible = true;
    // The same cover is collected again and must hold three rectangles, not four: each call
    // replaces the earlier result. The checks below also rely on the order, with scene surfaces
    // first, then the banner, then the card.
    cover.collect(layout, overlay, kWidth, kHeight);
    ASSERT_EQ(cover.rects().size(), 3u) << "the panel, the banner and the interstitial's card";
    const ScreenRect banner = bannerRect(kWidth, kHeight);
    ASSERT_TRUE(plainInside(UiShape::Panel, banner.width * 0.5f, banner.height * 0.5f, 10.0f * scale, &plain));
    EXPECT_TRUE(inside(cover.rects()[1], shrunk(banner, plain.side, plain.top, plain.bottom)));
    EXPECT_TRUE(inside(cover.rects()[2], interstitialRect(kWidth, kHeight)));
}

// Both buttons have the same opaque colour, so only their state can set them apart.
TEST(OpaqueCoverRects, PressedAndGreyedButtons) {
    platform::Engine engine;
    platform::Button* pressed = nullptr;
    platform::Button* greyed = nullptr;
    platform::Scene& scene = engine.buildScene([&](platform::Scene& s) {
        platform::SceneObject& canvas = scenes::ui::canvas(s, "Canvas");
        pressed = &scenes::ui::button(s, canvas, "Pressed", {{-300, 0}, {400, 140}}, "GO", {0.9f, 0.5f, 0.1f, 1.0f});
        greyed = &scenes::ui::button(s, canvas, "Greyed", {{300, 0}, {400, 140}}, "NO", {0.9f, 0.5f, 0.1f, 1.0f});
    });
    greyed->interactable = false;
    UiLayout layout;
    OpaqueCover cover;
    layout.build(scene, kWidth, kHeight);
    cover.collect(layout, {}, kWidth, kHeight);
    ASSERT_EQ(cover.rects().size(), 1u) << "a greyed button is see-through";
    // Copied by value, because the next collect replaces the rectangles.
    const ScreenRect up = cover.rects()[0];
    pressed->setHeld(true);
    // The cover is read from the layout, so the layout is built again after the button's state
    // changes.
    layout.build(scene, kWidth, kHeight);
    cover.collect(layout, {}, kWidth, kHeight);
    ASSERT_EQ(cover.rects().size(), 1u);
    EXPECT_GT(cover.rects()[0].y, up.y) << "the cover goes down with the pressed button";
}

// One drawn picture with the figures that go with it, so that two draws can be compared after the
// renderer has moved on.
struct Frame {
    std::vector<std::uint8_t> rgba;
    std::uint64_t samples = 0;  // fragments that passed the depth test, interface included
    int coverRects = 0;
    std::int64_t coverPixels = 0;
};

// Draws real scenes offscreen with the cover on and off. The context is declared first and so
// destroyed last, which keeps it there while the renderer is torn down.
struct OpaqueCoverPicture : ::testing::Test {
    OffscreenContext context;
    Renderer renderer;
    platform::Engine engine;
    GLuint query = 0;

    void SetUp() override {
        std::string error;
        // A machine that cannot open a context skips these tests; a renderer that fails to start
        // is a failure.
        if (!context.open(kWidth, kHeight, &error)) GTEST_SKIP() << error;
        ASSERT_TRUE(renderer.init(&error)) << error;
        glGenQueries(1, &query);
        // Set before a test loads its scene, so the renderer hears of every load.
        engine.onSceneLoaded = [this](platform::Scene& scene) { renderer.sceneLoaded(scene); };
        scenes::registerGameScenes(engine);
    }
    void TearDown() override {
        // TearDown runs after a skipped SetUp as well; the query is then still 0 and no GL call
        // may be made.
        if (query) glDeleteQueries(1, &query);
    }

    // Read at each draw, so a test sets it before its first picture.
    bool plainInsides = true;

    // Does not step the engine, so draws in a row show the same moment.
    Frame draw(bool cover, float sceneScale, const Overlay& overlay) {
        RenderSettings settings;
        settings.uiPlainInsides = plainInsides;
        settings.opaqueCover = cover;
        settings.sceneScale = sceneScale;
        renderer.setSettings(settings);
        context.bind();
        glBeginQuery(GL_SAMPLES_PASSED, query);
        renderer.render(engine.scene(), kWidth, kHeight, overlay);
        glEndQuery(GL_SAMPLES_PASSED);
        Frame frame;
        GLuint64 samples = 0;
        // Asking for the result waits until the GPU has finished counting, so the number is
        // complete.
        glGetQueryObjectui64v(query, GL_QUERY_RESULT, &samples);
        frame.samples = samples;
        frame.coverRects = renderer.stats().coverRects;
        frame.coverPixels = renderer.stats().coverPixels;
        context.readPixels(frame.rgba);
        return frame;
    }

    // The scene shown a while (with the button of that name clicked on the way).
    void show(int sceneIndex, int level, const char* click = nullptr) {
        // Stored before the load, so the value is there when the scene starts.
        engine.store().setInt(game::keys::kLevels, level);
        engine.loadSceneNow(sceneIndex);
        // 90 steps are 3 s. The click comes after 31 of them, which leaves 59, nearly 2 s, for
        // what it opens.
        for (int i = 0; i < 90; ++i) {
            engine.step(1.0f / 30.0f);
            if (!click || i != 30) continue;
            platform::SceneObject* object = engine.scene().find(click);
            ASSERT_NE(object, nullptr) << click;
            object->getComponent<platform::Button>()->click();
        }
    }

    // Drawn with the cover and without, at the same moment. `skyEverywhere`: the sky or the
    // water reaches every pixel of the area.
    void expectTheSamePicture(float sceneScale, const Overlay& overlay, bool skyEverywhere) {
        draw(true, sceneScale, overlay);  // programs and glyphs made before either picture
        draw(false, sceneScale, overlay);
        const Frame covered = draw(true, sceneScale, overlay);
        const Frame whole = draw(false, sceneScale, overlay);
        // Without any cover the two pictures would match and prove nothing.
        ASSERT_GT(covered.coverRects, 0);
        EXPECT_EQ(whole.coverRects, 0);
        ASSERT_EQ(covered.rgba.size(), whole.rgba.size());
        int differ = 0;
        for (std::size_t i = 0; i < covered.rgba.size(); i += 4) {
            // Counts colour channels, not pixels, and leaves alpha out: a pixel off in red and
            // blue adds 2.
            for (std::size_t c = i; c < i + 3; ++c) differ += covered.rgba[c] != whole.rgba[c] ? 1 : 0;
        }
        EXPECT_EQ(differ, 0) << "the interface paints over every pixel the scene left out";
        // Where the sky or the water reaches every pixel, each covered pixel of a full-scale
        // scene had at least one fragment that is now rejected.
        if (skyEverywhere && sceneScale >= 1.0f) {
            // If the cover takes 100,000 pixels, at least that many fewer fragments must pass. The
            // unsigned difference is cast to signed, so a covered draw with more fragments gives a
            // negative number and fails.
            EXPECT_GE(static_cast<std::int64_t>(whole.samples - covered.samples), covered.coverPixels);
        } else {
            // A scene at scale 0.7 has about 0.49 fragments per screen pixel, so 100,000 covered
            // pixels may save only some 49,000. Here any saving is enough.
            EXPECT_GT(whole.samples, covered.samples);
        }
    }
};

Overlay withBanner() {
    Overlay overlay;
    overlay.bannerVisible = true;
    overlay.bannerText = "A banner over the race";
    return overlay;
}

TEST_F(OpaqueCoverPicture, TheRaceUnderTheBannerAndButtonsLooksTheSame) {
    show(scenes::kRaceScene, 5);
    expectTheSamePicture(1.0f, withBanner(), true);
}

// As the game's first frame draws them, before the interface's cheap programs are built.
TEST_F(OpaqueCoverPicture, SurfacesDrawnWholeCoverTheSame) {
    plainInsides = false;
    show(scenes::kRaceScene, 5);
    expectTheSamePicture(1.0f, withBanner(), true);
}

// The scale is below 1, so only the weaker fragment check applies, whatever skyEverywhere says.
TEST_F(OpaqueCoverPicture, AScaledSceneLooksTheSame) {
    show(scenes::kRaceScene, 25);
    expectTheSamePicture(0.7f, withBanner(), true);
}

// The banner stays on beneath the interstitial, so covers from both are in play.
TEST_F(OpaqueCoverPicture, TheMenuUnderTheInterstitialLooksTheSame) {
    Overlay overlay = withBanner();
    overlay.interstitialVisible = true;
    overlay.interstitialTitle = "An interstitial";
    overlay.interstitialBody = "Over everything";
    overlay.interstitialHint = "Closes by itself";
    show(scenes::kMenuScene, 5);
    expectTheSamePicture(1.0f, overlay, false);
}

TEST_F(OpaqueCoverPicture, TheShowroomAndAPausedRaceLookTheSame) {
    show(scenes::kMenuScene, 12, "PlayButton");
    // Checked before the pictures are compared, since a click that opened nothing would leave the
    // plain menu under test.
    ASSERT_TRUE(engine.scene().find("CarSelectionPanel")->activeInHierarchy());
    expectTheSamePicture(1.0f, withBanner(), false);
    // Loads a new scene into the same engine and renderer, so the second comparison also runs
    // after a scene change.
    show(scenes::kRaceScene, 15, "Pause");
    ASSERT_TRUE(engine.scene().find("Pause_Penal")->activeInHierarchy());
    expectTheSamePicture(1.0f, withBanner(), false);
}

}  // namespace
}  // namespace frontend
