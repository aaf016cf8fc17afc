#include "game/menu/UI_SlideIn.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/widgets/RectTransform.h"

namespace game {
namespace {

using SlideType = UI_SlideIn::SlideType;

// A portrait phone screen of 1080 x 1920 pixels lays the panels out on a 1920 x 2560 canvas:
// a mix-up of width and height shows, and so does a shift in pixels instead of canvas units.
constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
constexpr float kWidth = 1920;
constexpr float kHeight = 2560;

class UISlideInTest : public ::testing::Test {
protected:
    // A panel at rest at `rest`, hidden until the test shows it.
    void buildPanel(SlideType type, float smooth, glm::vec2 rest, glm::ivec2 screen = {kScreenWidth, kScreenHeight}) {
        engine.screen().setSize(screen.x, screen.y);
        engine.buildScene([&](platform::Scene& s) {
            panel = &s.create("Panel");
            rect = &panel->addComponent<platform::RectTransform>();
            rect->anchoredPosition = rest;
            slide = &panel->addComponent<UI_SlideIn>();
            slide->slideType = type;
            slide->smooth = smooth;
            panel->setActive(false);
        });
    }
    glm::vec2 afterFrame() {
        engine.step(1 / 60.f);
        return rect->anchoredPosition;
    }
    static void expectAt(glm::vec2 actual, glm::vec2 expected) {
        EXPECT_FLOAT_EQ(actual.x, expected.x);
        EXPECT_FLOAT_EQ(actual.y, expected.y);
    }

    platform::Engine engine;
    platform::SceneObject* panel = nullptr;
    platform::RectTransform* rect = nullptr;
    UI_SlideIn* slide = nullptr;
};

TEST_F(UISlideInTest, EachSideShiftsByOneScreenAndGlidesBackAlongItsAxis) {
    struct Case {
        SlideType type;
        glm::vec2 shown;
        glm::vec2 afterOneFrame;  // smooth 0.5: half the way back
    };
    const glm::vec2 rest{30, 40};
    const Case cases[] = {
        {SlideType::FromBottom, {30, 40 - kHeight}, {30, 40 - kHeight / 2}},
        {SlideType::FromTop, {30, 40 + kHeight}, {30, 40 + kHeight / 2}},
        {SlideType::FromLeft, {30 - kWidth, 40}, {30 - kWidth / 2, 40}},
        {SlideType::FromRight, {30 + kWidth, 40}, {30 + kWidth / 2, 40}},
        {static_cast<SlideType>(7), rest, rest},  // an unknown side moves nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        buildPanel(c.type, 0.5f, rest);
        panel->setActive(true);
        expectAt(rect->anchoredPosition, c.shown);
        expectAt(afterFrame(), c.afterOneFrame);
        for (int frame = 0; frame < 60; ++frame) afterFrame();
        EXPECT_NEAR(rect->anchoredPosition.x, rest.x, 1e-3);
        EXPECT_NEAR(rect->anchoredPosition.y, rest.y, 1e-3);
    }
}

// The canvas a window lays the panels out on: a full screen of it is the whole way off-screen,
// whatever the window's pixels.
TEST_F(UISlideInTest, ShiftsByOneCanvasAtEveryWindowSize) {
    struct Case {
        int width, height;
        glm::vec2 canvas;
    };
    const Case cases[] = {
        {1280, 720, {1920, 1080}}, {800, 600, {1920, 1440}},   {2560, 1080, {2560, 1080}},
        {900, 1200, {1920, 2560}}, {3840, 2160, {1920, 1080}}, {3840, 1080, {2592, 1080}},  // beyond 21:9: bars
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        buildPanel(SlideType::FromLeft, 0.5f, {0, 0}, {c.width, c.height});
        panel->setActive(true);
        expectAt(rect->anchoredPosition, {-c.canvas.x, 0});
        buildPanel(SlideType::FromTop, 0.5f, {0, 0}, {c.width, c.height});
        panel->setActive(true);
        expectAt(rect->anchoredPosition, {0, c.canvas.y});
    }
}

TEST_F(UISlideInTest, SmoothIsTheShareOfTheWayCoveredEachFrame) {
    struct Case {
        float smooth;
        float timeScale;
        std::vector<float> heights;  // after frames 1, 2, 3
    };
    const Case cases[] = {
        {0.0f, 1, {-2560, -2560, -2560}},  // stays off-screen
        {0.5f, 1, {-1280, -640, -320}},
        {0.5f, 0, {-1280, -640, -320}},  // counts frames, so a frozen game still slides
        {1.0f, 1, {0, 0, 0}},
        {2.0f, 1, {0, 0, 0}},
        {-1.0f, 1, {-2560, -2560, -2560}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "smooth " << c.smooth << ", time scale " << c.timeScale);
        buildPanel(SlideType::FromBottom, c.smooth, {0, 0});
        engine.time().setTimeScale(c.timeScale);
        panel->setActive(true);
        for (float height : c.heights) expectAt(afterFrame(), {0, height});
        engine.time().setTimeScale(1);
    }
}

TEST_F(UISlideInTest, ShownAgainMidSlideItShiftsFromWhereItIs) {
    buildPanel(SlideType::FromRight, 0.5f, {0, 0});
    panel->setActive(true);
    expectAt(afterFrame(), {960, 0});
    panel->setActive(false);
    afterFrame();  // a hidden panel stays put
    expectAt(rect->anchoredPosition, {960, 0});
    panel->setActive(true);
    expectAt(rect->anchoredPosition, {960 + kWidth, 0});
    expectAt(afterFrame(), {(960 + kWidth) / 2.0f, 0});  // still bound for the first rest position
}

TEST_F(UISlideInTest, CloseWindowSendsThePanelAboveTheScreenForGood) {
    buildPanel(SlideType::FromBottom, 1.0f, {0, 0});
    panel->setActive(true);
    expectAt(afterFrame(), {0, 0});
    slide->CloseWindow();
    expectAt(afterFrame(), {0, kHeight * 1.25f});
    panel->setActive(false);
    panel->setActive(true);  // opens toward the closed height, not back into view
    expectAt(rect->anchoredPosition, {0, kHeight * 0.25f});
    expectAt(afterFrame(), {0, kHeight * 1.25f});

    // A sideways panel never reads the vertical target: closing it shows nothing.
    buildPanel(SlideType::FromLeft, 1.0f, {0, 0});
    panel->setActive(true);
    afterFrame();
    slide->CloseWindow();
    expectAt(afterFrame(), {0, 0});
}

}  // namespace
}  // namespace game
