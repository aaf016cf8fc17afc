// Every panel of the real menu and race scenes, laid out at the window shapes players use:
// each label's glyphs lie inside its box (with a margin inside a button), and every button
// of the panel on top can be pressed: the advert banner and other panels leave it uncovered.
// The glyphs come from the game's own font through the renderer's text layout, so a hidden
// GL context is needed (Xvfb in CI).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/render/GlObjects.h"
#include "frontend/render/GlyphAtlas.h"
#include "frontend/render/OffscreenContext.h"
#include "frontend/render/OverlayLayout.h"
#include "frontend/render/TextLayout.h"
#include "frontend/render/UiLayout.h"
#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "scenes/SceneIndex.h"
#include "tests/frontend/RaceStates.h"

namespace frontend {
namespace {

struct WindowShape {
    int width, height;
};
// 16:9 small and large, 4:3, 21:9, two tall windows, and 32:9 (bars at the sides).
const WindowShape kShapes[] = {{1280, 720},  {800, 600},   {2560, 1080}, {900, 1200},
                               {1080, 1920}, {3840, 2160}, {3840, 1080}};

struct PanelState {
    const char* name;
    int level = 0;                                       // 0: the menu; otherwise this level's race
    std::vector<std::string> presses;                    // menu buttons pressed in turn
    std::function<void(platform::Engine&, int)> action;  // what the race does to get there
    const char* panel;                                   // the panel on top
    int coins = 0;
};

const std::vector<PanelState>& states() {
    static const std::vector<PanelState> list = {
        {"main menu", 0, {}, nullptr, "Main_Penal"},
        {"first offer", 0, {"ShopNext"}, nullptr, "Main_Penal"},
        {"second offer", 0, {"ShopNext", "ShopNext"}, nullptr, "Main_Penal"},
        {"offer out of reach", 0, {"ShopNext", "Buy2Button"}, nullptr, "Coins_Low"},
        {"exit question", 0, {"ExitButton"}, nullptr, "Exit_Penal"},
        {"settings", 0, {"SettingsButton"}, nullptr, "Settings_Panel"},
        {"how to play", 0, {"HowToPlayButton"}, nullptr, "HowToPlay_Panel"},
        {"controls", 0, {"SettingsButton", "ControlsButton"}, nullptr, "Controls_Panel"},
        {"showroom", 0, {"PlayButton"}, nullptr, "Vechile_Selection"},
        {"jet ski for sale", 0, {"PlayButton", "RightButton"}, nullptr, "Vechile_Selection", 100},
        {"jet ski out of reach", 0, {"PlayButton", "RightButton", "BuyButton"}, nullptr, "NotEnoughPanel"},
        {"last jet ski", 0, {"PlayButton", "RightButton", "RightButton"}, nullptr, "Vechile_Selection"},
        {"mode selection", 0, {"PlayButton", "SelectButton"}, nullptr, "mode_Selection"},
        {"forest levels", 0, {"PlayButton", "SelectButton", "ForestMode"}, nullptr, "Forest_Level_Selection"},
        {"cave levels", 0, {"PlayButton", "SelectButton", "CaveMode"}, nullptr, "Cave_Level_Selection"},
        {"sea levels", 0, {"PlayButton", "SelectButton", "SeaMode"}, nullptr, "Sea_Level_Selection"},
        {"race", 1, {}, nullptr, "Canvas"},
        {"paused", 1, {"Pause"}, nullptr, "Pause_Penal"},
        {"complete", 2, {}, testing::finishRace, "complete"},
        {"wrecked", 12, {}, testing::rideIntoOpenWater, "Fail_panel"},
        {"time up", 22, {}, testing::runOutOfTime, "Level_Fail"},
    };
    return list;
}

void stepFrames(platform::Engine& engine, int frames, const std::function<void(platform::Engine&, int)>& action,
                int& frame) {
    for (int i = 0; i < frames; ++i) {
        ++frame;
        if (action) action(engine, frame);
        engine.step(1.0f / 60.0f);
    }
}

// Brings fresh scenes to the state; the panels get time to slide in and the race its 4 s
// celebration before the completion panel.
void reach(platform::Engine& engine, const PanelState& state) {
    engine.store().setInt(game::keys::kCoinBalance, state.coins);
    if (state.level > 0) {
        engine.store().setInt(game::keys::kLevels, state.level);
        engine.loadSceneNow(scenes::kRaceScene);
    } else {
        engine.loadSceneNow(scenes::kMenuScene);
    }
    int frame = 0;
    stepFrames(engine, 20, state.action, frame);
    for (const std::string& name : state.presses) {
        platform::SceneObject* object = engine.scene().find(name);
        ASSERT_TRUE(object && object->activeInHierarchy()) << name << " is not on screen";
        object->getComponent<platform::Button>()->click();
        stepFrames(engine, 2, state.action, frame);
    }
    stepFrames(engine, 300, state.action, frame);
}

bool within(const platform::SceneObject* object, const platform::SceneObject& ancestor) {
    for (; object; object = object->parent()) {
        if (object == &ancestor) return true;
    }
    return false;
}

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class PanelLayout : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!context.open(64, 64, &error)) GTEST_SKIP() << error;
        ASSERT_TRUE(atlas.init(gl, JETSKI_FONT_PATH, &error)) << error;
        scenes::registerGameScenes(engine);
    }

    // The label's glyphs inside its box; a button's label keeps a margin of 4% of the button's
    // shorter side, so that it neither touches nor nearly leaves its edges. Gives where the
    // glyphs are drawn.
    std::optional<ScreenRect> expectLabelFits(const UiLayout& layout, const UiElement& e,
                                              const platform::Button* owner) {
        const platform::Text& text = *e.text;
        if (text.text().empty() || text.color.a <= 0.0f) return std::nullopt;
        const float margin = owner ? 0.04f * std::min(e.rect.width, e.rect.height) : 0.0f;
        layoutText(atlas, text.text(), text.fontSize * e.scale * layout.viewport().scale, {e.rect.width, e.rect.height},
                   text.align, block);
        glm::vec2 low(1e9f), high(-1e9f);
        for (const GlyphQuad& q : block.quads) {
            low = glm::min(low, q.min);
            high = glm::max(high, q.max);
        }
        EXPECT_TRUE(low.x >= margin - 0.5f && low.y >= margin - 0.5f && high.x <= e.rect.width - margin + 0.5f &&
                    high.y <= e.rect.height - margin + 0.5f)
            << "\"" << text.text() << "\" (" << e.object->name() << ") spans x " << low.x << ".." << high.x << ", y "
            << low.y << ".." << high.y << " of a " << e.rect.width << " x " << e.rect.height << " box, margin "
            << margin;
        const ScreenRect area = layout.viewport().area;
        EXPECT_TRUE(e.rect.x >= area.x - 0.5f && e.rect.x + e.rect.width <= area.x + area.width + 0.5f &&
                    e.rect.y >= area.y - 0.5f && e.rect.y + e.rect.height <= area.y + area.height + 0.5f)
            << e.object->name() << " leaves the game area";
        return ScreenRect{e.rect.x + low.x, e.rect.y + low.y, high.x - low.x, high.y - low.y};
    }

    // A press anywhere well inside the button reaches it (or the padlock over a locked level,
    // which answers for it), and the banner stays clear of it.
    static void expectPressable(const UiLayout& layout, const UiElement& e, const ScreenRect& banner) {
        const ScreenRect& r = e.rect;
        EXPECT_FALSE(overlaps(r, banner)) << e.object->name() << " lies under the advert banner";
        for (const glm::vec2 at : {glm::vec2(0.5f, 0.5f), glm::vec2(0.2f, 0.2f), glm::vec2(0.8f, 0.2f),
                                   glm::vec2(0.2f, 0.8f), glm::vec2(0.8f, 0.8f)}) {
            const platform::Button* hit = layout.hitTest({r.x + r.width * at.x, r.y + r.height * at.y});
            EXPECT_TRUE(hit && within(&hit->sceneObject(), *e.object))
                << e.object->name() << " is covered at (" << at.x << ", " << at.y << ")"
                << (hit ? " by " + hit->sceneObject().name() : std::string());
        }
    }

    OffscreenContext context;
    GlObjects gl;
    GlyphAtlas atlas;
    TextBlock block;
    platform::Engine engine;
};

TEST_F(PanelLayout, LabelsFitAndButtonsArePressableAtEveryWindowShape) {
    for (const PanelState& state : states()) {
        SCOPED_TRACE(state.name);
        ASSERT_NO_FATAL_FAILURE(reach(engine, state));
        const platform::SceneObject* panel = engine.scene().find(state.panel);
        ASSERT_TRUE(panel && panel->activeInHierarchy()) << state.panel << " is not shown";
        for (const WindowShape& shape : kShapes) {
            SCOPED_TRACE(::testing::Message() << shape.width << "x" << shape.height);
            UiLayout layout;
            layout.build(engine.scene(), shape.width, shape.height);
            const ScreenRect banner = bannerRect(shape.width, shape.height);
            const ScreenRect notice = noticeRect(shape.width, shape.height);
            std::vector<std::pair<const UiElement*, ScreenRect>> captions;  // text not on a button
            std::vector<const UiElement*> buttons;
            for (const UiElement& e : layout.elements()) {
                if (!within(e.object, *panel)) continue;
                const platform::Button* owner =
                    e.buttonOwner >= 0 ? layout.elements()[static_cast<std::size_t>(e.buttonOwner)].button : nullptr;
                if (e.text) {
                    const std::optional<ScreenRect> glyphs = expectLabelFits(layout, e, owner);
                    if (glyphs && !owner) captions.emplace_back(&e, *glyphs);
                }
                if (e.button && e.button->interactable) {
                    expectPressable(layout, e, banner);
                    EXPECT_FALSE(overlaps(e.rect, notice)) << e.object->name() << " lies under the notice";
                    buttons.push_back(&e);
                }
            }
            EXPECT_FALSE(buttons.empty()) << "no button of " << state.panel << " is laid out";
            for (const auto& [caption, glyphs] : captions) {
                for (const UiElement* button : buttons) {
                    EXPECT_FALSE(overlaps(glyphs, button->rect))
                        << button->object->name() << " covers the text of " << caption->object->name();
                }
            }
        }
    }
}

// A tall window lays the menu pages and their dialogs out in its height: their text is drawn at
// least as large as on a 1280 x 720 window.
TEST_F(PanelLayout, TallWindowsDrawMenuTextAtLeastAsLargeAsLandscape) {
    const auto pixelSizes = [&](const platform::SceneObject& panel, WindowShape shape) {
        UiLayout layout;
        layout.build(engine.scene(), shape.width, shape.height);
        std::map<const platform::SceneObject*, float> sizes;
        for (const UiElement& e : layout.elements()) {
            if (e.text && !e.text->text().empty() && within(e.object, panel)) {
                sizes[e.object] = e.text->fontSize * e.scale * layout.viewport().scale;
            }
        }
        return sizes;
    };
    for (const PanelState& state : states()) {
        if (state.level > 0) continue;  // a race keeps its landscape places
        SCOPED_TRACE(state.name);
        ASSERT_NO_FATAL_FAILURE(reach(engine, state));
        const platform::SceneObject& panel = *engine.scene().find(state.panel);
        const std::map<const platform::SceneObject*, float> landscape = pixelSizes(panel, {1280, 720});
        ASSERT_FALSE(landscape.empty());
        for (const WindowShape tall : {WindowShape{900, 1200}, WindowShape{1080, 1920}}) {
            SCOPED_TRACE(::testing::Message() << tall.width << "x" << tall.height);
            const std::map<const platform::SceneObject*, float> portrait = pixelSizes(panel, tall);
            ASSERT_EQ(portrait.size(), landscape.size());
            for (const auto& [object, size] : landscape) {
                EXPECT_GE(portrait.at(object), size - 0.01f) << object->name();
            }
        }
    }
}

// An open level reads as open in every environment, and the three mode cards name their
// waters alike: one size, on the water along the bottom quarter that all three pictures share.
TEST_F(PanelLayout, OpenLevelsAndModeCardsLookAlikeInEveryEnvironment) {
    const auto modes = std::find_if(states().begin(), states().end(),
                                    [](const PanelState& s) { return std::string(s.panel) == "mode_Selection"; });
    ASSERT_NE(modes, states().end());
    ASSERT_NO_FATAL_FAILURE(reach(engine, *modes));
    const auto colourOf = [this](const std::string& name) {
        return engine.scene().find(name)->getComponent<platform::Image>()->color;
    };
    const auto brightness = [](glm::vec4 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    const glm::vec4 open = colourOf("Level1");
    for (const char* first : {"Level11", "Level21"}) EXPECT_EQ(colourOf(first), open) << first;
    EXPECT_GT(brightness(open), 2.0f * brightness(colourOf("Lock2"))) << "an open level looks locked";

    const platform::SceneObject& forestName = *engine.scene().find("ForestModeLabel");
    const float size = forestName.getComponent<platform::Text>()->fontSize;
    for (const WindowShape& shape : kShapes) {
        SCOPED_TRACE(::testing::Message() << shape.width << "x" << shape.height);
        UiLayout layout;
        layout.build(engine.scene(), shape.width, shape.height);
        for (const char* card : {"ForestMode", "CaveMode", "SeaMode"}) {
            SCOPED_TRACE(card);
            const platform::SceneObject& name = *engine.scene().find(std::string(card) + "Label");
            EXPECT_EQ(name.getComponent<platform::Text>()->fontSize, size);
            const ScreenRect box = layout.rectOf(*engine.scene().find(card)).value_or(ScreenRect{});
            const ScreenRect label = layout.rectOf(name).value_or(ScreenRect{});
            ASSERT_GT(box.height, 0.0f);
            EXPECT_GE(label.y, box.y + 0.75f * box.height - 0.5f);
            EXPECT_LE(label.y + label.height, box.y + box.height + 0.5f);
        }
    }
}

}  // namespace
}  // namespace frontend
