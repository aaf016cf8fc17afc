/*
 * Builds small scenes by hand, runs the layout over them at given window sizes and compares the
 * resulting pixel rectangles, hit-test answers and focus order with numbers worked out beforehand.
 * Scene positions are in canvas units with y up from the parent's anchor, while the checked
 * rectangles are in window pixels with y down from the top-left corner, so expected values flip y
 * and multiply by the viewport's scale. The helpers create objects in drawing order, which
 * matters: a sibling created later lies on top. The closing test checks that the banner, notice
 * and interstitial rectangles keep to the same game area.
 */
#include "frontend/render/UiLayout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "frontend/render/OverlayLayout.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/PortraitPlacement.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

namespace frontend {
namespace {

using platform::Button;
using platform::Scene;
using platform::SceneObject;

// Elements placed as a scene builder would: centre offset from an anchor of the parent.
SceneObject& element(Scene& scene, SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size) {
    // Both anchors are set to one point, so the parent's size adds nothing and sizeDelta is the
    // element's whole size. An anchor of {1, 1} is the parent's top-right corner and {0, 0} its
    // bottom-left.
    SceneObject& object = scene.create(name, &parent);
    auto& rt = object.addComponent<platform::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return object;
}

// Canvas roots are created without a parent or a RectTransform; their size comes from the window's
// viewport.
SceneObject& canvas(Scene& scene, const std::string& name, int sortOrder = 0) {
    SceneObject& object = scene.create(name);
    object.addComponent<platform::Canvas>().sortOrder = sortOrder;
    return object;
}

// Returns the Button rather than its object, so that callers can change its flags at once;
// sceneObject() leads back to the object for hiding it or adding children.
Button& button(Scene& scene, SceneObject& parent, const std::string& name, glm::vec2 position,
               glm::vec2 size = {200, 100}, glm::vec2 anchor = {0.5f, 0.5f}) {
    SceneObject& object = element(scene, parent, name, anchor, position, size);
    object.addComponent<platform::Image>().sprite = "button";
    return object.addComponent<Button>();
}

// The sprite matters for hit tests: the default "panel" stops a click on what lies beneath, while
// the test below expects a "hand" to let it through.
SceneObject& panel(Scene& scene, SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                   const std::string& sprite = "panel") {
    SceneObject& object = element(scene, parent, name, {0.5f, 0.5f}, position, size);
    object.addComponent<platform::Image>().sprite = sprite;
    return object;
}

// A hundredth of a pixel absorbs float rounding from the scale factors while still catching an
// offset that is off by one unit.
void expectRect(const ScreenRect& actual, const ScreenRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

// Lays the scene out in the window and checks where the named elements land.
UiLayout expectRects(Scene& scene, int width, int height,
                     std::initializer_list<std::pair<const char*, ScreenRect>> expected) {
    // Each name must exist in the scene and be laid out, as both results are dereferenced
    // unchecked; hidden objects need rectOf directly. The trace adds the element's name to a
    // failure inside expectRect, which would otherwise not tell which one was misplaced.
    UiLayout layout;
    layout.build(scene, width, height);
    for (const auto& [name, rect] : expected) {
        SCOPED_TRACE(name);
        expectRect(*layout.rectOf(*scene.find(name)), rect);
    }
    return layout;
}

// GoogleTest constructs the fixture anew for each test, so each has its own engine and no scene
// carries over from another.
class UiLayoutTest : public ::testing::Test {
protected:
    platform::Engine engine;
    Scene& build(const platform::SceneBuilder& builder) { return engine.buildScene(builder); }
};

TEST(UiViewport, FitsTheReferenceScreenAndLetterboxesExtremeShapes) {
    struct Case {
        const char* window;
        int width, height;
        ScreenRect area;
        float scale;
        glm::vec2 canvas;
    };
    // The scale is the smaller of width / 1920 and height / 1080 of the area, and the canvas is
    // the area divided by it. For 1024 x 768 that is 0.533, giving 1920 x 1440 units. The area
    // stops widening at 2.4:1: 1080 * 2.4 = 2592, leaving (3840 - 2592) / 2 = 624 pixels at each
    // side. It stops growing taller at 3:4: 1080 wide allows 1440, leaving 240 above and below.
    const Case cases[] = {
        {"16:9", 1920, 1080, {0, 0, 1920, 1080}, 1.0f, {1920, 1080}},
        {"16:9 small", 1280, 720, {0, 0, 1280, 720}, 2.0f / 3.0f, {1920, 1080}},
        {"4:3", 1024, 768, {0, 0, 1024, 768}, 1024.0f / 1920.0f, {1920, 1440}},
        {"21:9", 2560, 1080, {0, 0, 2560, 1080}, 1.0f, {2560, 1080}},
        {"5:4 fills the window", 1280, 1024, {0, 0, 1280, 1024}, 1280.0f / 1920.0f, {1920, 1536}},
        {"32:9 gets bars at the sides", 3840, 1080, {624, 0, 2592, 1080}, 1.0f, {2592, 1080}},
        {"3:4 fills a tall window", 900, 1200, {0, 0, 900, 1200}, 900.0f / 1920.0f, {1920, 2560}},
        {"9:16 gets bars above and below", 1080, 1920, {0, 240, 1080, 1440}, 1080.0f / 1920.0f, {1920, 2560}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const UiViewport v = UiLayout::viewportFor(c.width, c.height);
        expectRect(v.area, c.area);
        // The scale gets a much tighter tolerance than the rectangles because it multiplies
        // coordinates of up to 2592 units, where an error of 1e-5 is already about 0.026 pixels.
        EXPECT_NEAR(v.scale, c.scale, 1e-5f);
        EXPECT_NEAR(v.canvasSize.x, c.canvas.x, 0.01f);
        EXPECT_NEAR(v.canvasSize.y, c.canvas.y, 0.01f);
    }
    // A window minimised to nothing still gives a usable layout.
    const UiViewport empty = UiLayout::viewportFor(0, 0);
    EXPECT_GT(empty.scale, 0.0f);
    EXPECT_GT(empty.area.width, 0.0f);
}

TEST_F(UiLayoutTest, KeepsAnchorsInTheirCornersOnEveryWindowShape) {
    // TopRight worked through at 1920 x 1080: the anchor is (1920, 1080) with y up, so the centre
    // is (1770, 1000) and the top-left corner (1670, 1050), which is 1080 - 1050 = 30 pixels down
    // from the top.
    Scene& scene = build([](Scene& s) {
        SceneObject& root = canvas(s, "Canvas");
        element(s, root, "TopRight", {1, 1}, {-150, -80}, {200, 100});
        element(s, root, "BottomLeft", {0, 0}, {120, 70}, {200, 100});
        element(s, root, "Centre", {0.5f, 0.5f}, {0, 0}, {400, 200});
        SceneObject& full = s.create("Full", &root);
        auto& rt = full.addComponent<platform::RectTransform>();
        // With the anchors at opposite corners the element spans its parent, and sizeDelta is
        // added to that span instead of being the size: 1920 - 40 = 1880 wide.
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {-40, -40};  // inset 20 on every side
    });
    struct Case {
        const char* window;
        int width, height;
        ScreenRect topRight, bottomLeft, centre, full;
    };
    // The scales of the 4:3 and the portrait window, both limited by width. Distances from an
    // anchor are multiplied by them, so at 4:3 TopRight keeps its 30 units from the top as 30 * k
    // = 16 pixels. The portrait rows also add the 240-pixel bar to y.
    const float k = 1024.0f / 1920.0f;
    const float p = 1080.0f / 1920.0f;
    const Case cases[] = {
        {"16:9", 1920, 1080, {1670, 30, 200, 100}, {20, 960, 200, 100}, {760, 440, 400, 200}, {20, 20, 1880, 1040}},
        {"4:3",
         1024,
         768,
         {1670 * k, 30 * k, 200 * k, 100 * k},
         {20 * k, 768 - 120 * k, 200 * k, 100 * k},
         {512 - 200 * k, 384 - 100 * k, 400 * k, 200 * k},
         {20 * k, 20 * k, 1024 - 40 * k, 768 - 40 * k}},
        {"21:9", 2560, 1080, {2310, 30, 200, 100}, {20, 960, 200, 100}, {1080, 440, 400, 200}, {20, 20, 2520, 1040}},
        {"portrait, with bars beyond 3:4",
         1080,
         1920,
         {1670 * p, 240 + 30 * p, 200 * p, 100 * p},
         {20 * p, 240 + 1440 - 120 * p, 200 * p, 100 * p},
         {540 - 200 * p, 240 + 720 - 100 * p, 400 * p, 200 * p},
         {20 * p, 240 + 20 * p, 1080 - 40 * p, 1440 - 40 * p}},
    };
    // One scene serves all the shapes; nothing in it changes between the rounds, so differences
    // come from the window size alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        expectRects(scene, c.width, c.height,
                    {{"TopRight", c.topRight}, {"BottomLeft", c.bottomLeft}, {"Centre", c.centre}, {"Full", c.full}});
    }
}

// A 1920 x 2560 window is a portrait canvas at one pixel per unit; 1920 x 1080 a landscape one.
TEST_F(UiLayoutTest, PortraitPlacesMoveAndGrowElementsAndWhatTheyHoldOnlyOnTallWindows) {
    // Three uses of a portrait placement: Card has a scale but no move, so it stays where it was
    // and grows; Moved changes anchor and position but sets no size, so it keeps 200 x 100;
    // Resized takes a new position, size and scale together.
    Scene& scene = build([](Scene& s) {
        SceneObject& root = canvas(s, "Canvas");
        SceneObject& card = panel(s, root, "Card", {0, 0}, {400, 200});
        card.addComponent<platform::PortraitPlacement>().scale = 2.0f;
        element(s, card, "Caption", {0.5f, 0.5f}, {50, 0}, {100, 50}).addComponent<platform::Text>();
        auto& moved = panel(s, root, "Moved", {0, 0}, {200, 100}).addComponent<platform::PortraitPlacement>();
        moved.moves = true;
        moved.anchor = {0, 1};
        moved.anchoredPosition = {100, -100};
        auto& resized = panel(s, root, "Resized", {0, 0}, {200, 100}).addComponent<platform::PortraitPlacement>();
        // The anchor is left at its default, which the expected rectangle shows to be the centre.
        // On the tall canvas the centre lands at (960, 1280 + 500), and the size is 300 x 60
        // doubled, so the rectangle starts at (960 - 300, 1780 - 60) = (660, 1720).
        resized.moves = true;
        resized.anchoredPosition = {0, -500};
        resized.size = {300, 60};
        resized.scale = 2.0f;
    });
    // Both windows have a viewport scale of 1, so what changes in size does so through the
    // placements. 1920 x 2560 is exactly 3:4, hence no bars to add to y.
    const struct {
        int width, height;
        ScreenRect card, caption, moved, resized;
        float captionScale;
    } cases[] = {
        {1920, 1080, {760, 440, 400, 200}, {960, 515, 100, 50}, {860, 490, 200, 100}, {860, 490, 200, 100}, 1.0f},
        // The caption's offset and size grow with its card; the card grows about its centre.
        {1920, 2560, {560, 1080, 800, 400}, {960, 1230, 200, 100}, {0, 50, 200, 100}, {660, 1720, 600, 120}, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        const UiLayout layout =
            expectRects(scene, c.width, c.height,
                        {{"Card", c.card}, {"Caption", c.caption}, {"Moved", c.moved}, {"Resized", c.resized}});
        // Caption is the one element with a Text. It has no placement of its own, so its scale of
        // 2 must have come down from Card.
        for (const UiElement& e : layout.elements()) {
            if (e.text) {
                EXPECT_FLOAT_EQ(e.scale, c.captionScale);  // labels are drawn this much larger
            }
        }
    }
}

TEST_F(UiLayoutTest, PlacesChildrenInTheirParentAndLeavesHiddenTreesOut) {
    Scene& scene = build([](Scene& s) {
        SceneObject& root = canvas(s, "Canvas");
        SceneObject& box = panel(s, root, "Box", {-400, 200}, {600, 400});
        SceneObject& corner = element(s, box, "Corner", {0, 1}, {0, 0}, {100, 50});
        // With a centred pivot the element's middle would sit on the box's corner and its
        // rectangle would start at (210, 115) instead of (260, 140).
        corner.getComponent<platform::RectTransform>()->pivot = {0, 1};  // hangs from the top-left corner
        element(s, box, "Plain", {0.5f, 0.5f}, {0, 0}, {10, 10});
        SceneObject& hidden = panel(s, root, "Hidden", {0, 0}, {100, 100});
        element(s, hidden, "InsideHidden", {0.5f, 0.5f}, {0, 0}, {10, 10});
        // Hiding the parent must take InsideHidden out as well, though that child's own flag is
        // never touched.
        hidden.setActive(false);
        s.create("NotUi");
    });
    UiLayout layout;
    layout.build(scene, 1920, 1080);
    // Box centre at (560, 740) in reference pixels, y up: its top-left corner is (260, 940).
    expectRect(*layout.rectOf(*scene.find("Box")), {260, 140, 600, 400});
    expectRect(*layout.rectOf(*scene.find("Corner")), {260, 140, 100, 50});
    // rectOf gives an empty result, not a zero-sized rectangle, for an object that was left out of
    // the layout.
    EXPECT_FALSE(layout.rectOf(*scene.find("Hidden")));
    EXPECT_FALSE(layout.rectOf(*scene.find("InsideHidden")));
    EXPECT_FALSE(layout.rectOf(*scene.find("NotUi")));
    // Children follow their parent in drawing order.
    const auto& elements = layout.elements();
    // The four are Canvas, Box, Corner and Plain, in that order. The size is asserted because the
    // lines below index into the list; parent is an index into the same list, so 1 means Box.
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[1].object, scene.find("Box"));
    EXPECT_EQ(elements[2].parent, 1);
}

TEST_F(UiLayoutTest, HitTestFindsTheTopmostActiveInteractableButton) {
    // At 1920 x 1080 an offset (x, y) has its centre at pixel (960 + x, 540 - y). Below therefore
    // covers x from 810 to 1110 and Above from 860 to 1160: a click at 1010 meets both, one at 830
    // only the lower.
    Scene& scene = build([](Scene& s) {
        SceneObject& root = canvas(s, "Canvas");
        button(s, root, "Below", {0, 0}, {300, 200});
        button(s, root, "Above", {50, 0}, {300, 200});
        button(s, root, "UnderGreyed", {-600, 0}, {100, 50});
        button(s, root, "Greyed", {-600, 0}).interactable = false;
        // A card covering a button: the card stops the click.
        button(s, root, "Covered", {600, 0});
        panel(s, root, "Card", {600, 0}, {300, 300});
        // Decorations over a button let the click through to it.
        button(s, root, "Decorated", {0, 350});
        panel(s, root, "Hand", {0, 350}, {100, 100}, "hand");
        // Same sprite as the card that blocks, but fully transparent: the alpha of zero is what
        // lets the click pass.
        panel(s, root, "Glass", {0, 350}, {300, 300}).getComponent<platform::Image>()->color.a = 0.0f;
        SceneObject& label = element(s, root, "Caption", {0.5f, 0.5f}, {0, 350}, {300, 100});
        label.addComponent<platform::Text>().setText("over the button");
        // An icon inside a button answers for the button.
        Button& withIcon = button(s, root, "WithIcon", {0, -350});
        panel(s, withIcon.sceneObject(), "Icon", {0, 0}, {80, 80}, "coin");
    });
    // The free function takes the scene itself and no prepared layout, so the hiding and disabling
    // further down show in the very next call.
    auto at = [&](float x, float y) { return frontend::hitTest(scene, {x, y}, 1920, 1080); };
    auto named = [&](const char* name) { return scene.find(name)->getComponent<Button>(); };
    EXPECT_EQ(at(1010, 540), named("Above")) << "overlap: the later button is drawn on top";
    EXPECT_EQ(at(830, 540), named("Below")) << "outside the upper button";
    EXPECT_EQ(at(360, 540), nullptr) << "a non-interactable button on top swallows the click";
    EXPECT_EQ(at(1560, 540), nullptr) << "a panel covering a button";
    EXPECT_EQ(at(960, 190), named("Decorated")) << "icon, clear glass and label over it";
    EXPECT_EQ(at(960, 890), named("WithIcon")) << "on the icon inside it";
    EXPECT_EQ(at(5, 5), nullptr) << "empty screen";

    scene.find("Above")->setActive(false);
    EXPECT_EQ(at(1010, 540), named("Below")) << "a hidden button is no longer on top";
    // Unlike the line above, the object stays active here and only its Button component goes off.
    named("Below")->setEnabled(false);
    EXPECT_EQ(at(1010, 540), nullptr) << "a disabled button component";
}

TEST_F(UiLayoutTest, HigherSortOrderCanvasIsOnTopAndBarsAreOutsideEveryElement) {
    Scene& scene = build([](Scene& s) {
        SceneObject& top = canvas(s, "Overlay", 5);  // created first, drawn last
        button(s, top, "Front", {0, 0});
        SceneObject& base = canvas(s, "Base", 0);
        button(s, base, "Back", {0, 0});
        SceneObject& fill = s.create("Fill", &base);
        // Fill stretches over the whole Base canvas and is created after Back, so it lies over it.
        // It has no Image: a Button alone is enough to be hit.
        auto& rt = fill.addComponent<platform::RectTransform>();
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
        fill.addComponent<Button>();
    });
    EXPECT_EQ(frontend::hitTest(scene, {960, 540}, 1920, 1080), scene.find("Front")->getComponent<Button>());
    // A 32:9 window: the game area is 2592 wide in the middle; the bars hold nothing.
    EXPECT_EQ(frontend::hitTest(scene, {300, 540}, 3840, 1080), nullptr);
    // The area starts at pixel 624, so 700 is just inside it; Front and Back are 200 wide around
    // the middle at 1920 and far away.
    EXPECT_EQ(frontend::hitTest(scene, {700, 540}, 3840, 1080), scene.find("Fill")->getComponent<Button>());
}

TEST_F(UiLayoutTest, FocusOrderReadsRowsLeftToRightAndSkipsWhatCannotBePressed) {
    // Buttons 10 units apart in height still count as one row. Sorting by height alone would put
    // Row1Middle, at 210, before Row1Left at 200.
    Scene& scene = build([](Scene& s) {
        SceneObject& root = canvas(s, "Canvas");
        // Created out of reading order; the second row's buttons sit a little off the line.
        button(s, root, "Row2Right", {300, -205});
        button(s, root, "Row1Right", {300, 200});
        button(s, root, "Row2Left", {-300, -195});
        button(s, root, "Row1Left", {-300, 200});
        button(s, root, "Row1Middle", {0, 210});
        button(s, root, "Greyed", {0, -200}).interactable = false;
        button(s, root, "Gone", {0, 0}).sceneObject().setActive(false);
        button(s, root, "BehindPanel", {700, -400});
        panel(s, root, "Modal", {700, -400}, {400, 300});
        // Made after Modal, so it lies on top of it and stays reachable, while BehindPanel at the
        // same spot is covered and must be skipped.
        button(s, root, "OnModal", {700, -400}, {100, 60});
    });
    UiLayout layout;
    layout.build(scene, 1024, 768);
    std::vector<Button*> order;
    layout.focusOrder(order);
    std::vector<std::string> names;
    // Names make a failed comparison readable, where pointers would print as addresses.
    for (Button* b : order) names.push_back(b->sceneObject().name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Row1Left", "Row1Middle", "Row1Right", "Row2Left", "Row2Right", "OnModal"}));
    // The free function has to give the very same Button pointers in the same order as the layout
    // built by hand above.
    EXPECT_EQ(frontend::focusOrder(scene, 1024, 768), order);
}

TEST(OverlayLayout, SitsInsideTheGameAreaOnEveryShape) {
    const int windows[][2] = {{1920, 1080}, {1024, 768}, {2560, 1080}, {3840, 1080}, {1080, 1920}};
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w[0]) + "x" + std::to_string(w[1]));
        const ScreenRect area = UiLayout::viewportFor(w[0], w[1]).area;
        // The size is checked too, since an empty rectangle within the bounds would otherwise pass
        // as being inside.
        auto inside = [&](const ScreenRect& r) {
            return r.x >= area.x - 0.01f && r.y >= area.y - 0.01f && r.x + r.width <= area.x + area.width + 0.01f &&
                   r.y + r.height <= area.y + area.height + 0.01f && r.width > 0 && r.height > 0;
        };
        const ScreenRect banner = bannerRect(w[0], w[1]);
        const ScreenRect close = interstitialCloseRect(w[0], w[1]);
        EXPECT_TRUE(inside(banner));
        EXPECT_NEAR(banner.y + banner.height, area.y + area.height, 0.01f) << "the banner rests on the bottom edge";
        EXPECT_TRUE(inside(close));
        // The centre must lie in the right-hand fifth of the area and the top edge in its upper
        // fifth: at 1920 x 1080, beyond x = 1536 and above y = 216. Both are measured from the
        // area, not the window, so side bars do not shift the result.
        EXPECT_GT(close.x + close.width * 0.5f, area.x + area.width * 0.8f) << "the close button sits top right";
        EXPECT_LT(close.y, area.y + area.height * 0.2f);
        EXPECT_TRUE(inside(noticeRect(w[0], w[1])));
        expectRect(interstitialRect(w[0], w[1]), area);
    }
}

}  // namespace
}  // namespace frontend
