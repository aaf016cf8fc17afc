// The surfaces each element is shown as, which the interface draws and the opaque cover reads:
// the kinds of element and how each looks, and a held button going down with all on it.
#include "frontend/render/UiSurfaces.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "scenes/UiBuilder.h"

namespace frontend {
namespace {

// A 16:9 window at two thirds of the 1920 x 1080 reference, so canvas units and pixels differ and
// a forgotten scale would show.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Returns a reference into the layout's list, to be used before the layout is built again. A
// missing object records a failure and falls back to the first element so that the test can carry
// on, which needs a list that is not empty.
const UiElement& elementOf(const UiLayout& layout, const platform::SceneObject& object) {
    for (const UiElement& e : layout.elements()) {
        if (e.object == &object) return e;
    }
    ADD_FAILURE() << object.name() << " is not laid out";
    return layout.elements().front();
}

// One row of the table: how to make an element and what its surfaces should be. The name must
// equal the one that build gives its element, because the test finds the element by it.
struct Kind {
    std::string name;
    std::function<void(platform::Scene&, platform::SceneObject&)> build;
    UiShape bodyShape;
    // Compared with the body's flag of the same name; in the table the full-screen backdrop alone
    // sets it.
    bool whole;
    bool shadowed;
    // Opaque means a body alpha of at least 1; any less lets something show through.
    bool opaque;
    bool marked;
};

TEST(UiSurfaces, EachKindOfElementIsShownItsOwnWay) {
    const glm::vec4 opaqueBlue{0.2f, 0.5f, 0.9f, 1.0f};
    const Kind kinds[] = {
        {"HouseStylePanel",
         [](platform::Scene& s, platform::SceneObject& c) {
             // A white tint leaves the panel its own look, which is translucent; the same call
             // with an opaque blue gives an opaque body.
             scenes::ui::panel(s, c, "HouseStylePanel", {{0, 0}, {400, 300}}, glm::vec4(1.0f));
         },
         UiShape::Panel, false, true, false, false},
        {"TintedPanel",
         [&](platform::Scene& s, platform::SceneObject& c) {
             scenes::ui::panel(s, c, "TintedPanel", {{0, 0}, {400, 300}}, opaqueBlue);
         },
         UiShape::Panel, false, true, true, false},
        {"Backdrop",
         [&](platform::Scene& s, platform::SceneObject& c) {
             // The same call as for the panels, but the full-screen rectangle turns it into a flat
             // surface with no shadow.
             scenes::ui::panel(s, c, "Backdrop", scenes::ui::kFullScreen, opaqueBlue);
         },
         UiShape::Flat, true, false, true, false},
        {"PriceTag",
         [](platform::Scene& s, platform::SceneObject& c) {
             scenes::ui::button(s, c, "PriceTag", {{0, 0}, {400, 100}}, "250", {1, 1, 1, 1}, "coin");
         },
         UiShape::Button, false, true, true, true},
        {"TintedLock",
         [](platform::Scene& s, platform::SceneObject& c) {
             // The lock is a mark on a flat body, whereas the coin further down is a body shape of
             // its own and so has no mark. The tint's alpha of 0.6 is what makes this body not
             // opaque.
             scenes::ui::image(s, c, "TintedLock", {{0, 0}, {300, 300}}, "lock", {0, 0, 0, 0.6f});
         },
         UiShape::Flat, false, false, false, true},
        {"Icon",
         [](platform::Scene& s, platform::SceneObject& c) {
             scenes::ui::image(s, c, "Icon", {{0, 0}, {300, 300}}, "coin");
         },
         UiShape::Coin, false, false, true, false},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // A fresh engine for each kind keeps the scenes apart, so nothing from an earlier row is
        // laid out with this one.
        platform::Engine engine;
        platform::Scene& scene =
            engine.buildScene([&](platform::Scene& s) { kind.build(s, scenes::ui::canvas(s, "Canvas")); });
        UiLayout layout;
        layout.build(scene, kWidth, kHeight);
        const UiElement& e = elementOf(layout, *scene.find(kind.name));
        const ElementSurfaces s = elementSurfaces(e, layout, 0.0f);
        // Asserted, as the checks that follow read the body's fields.
        ASSERT_TRUE(s.hasBody);
        EXPECT_EQ(s.body.shape, kind.bodyShape);
        EXPECT_EQ(s.body.whole, kind.whole);
        EXPECT_EQ(s.body.dropped, kind.shadowed);
        EXPECT_EQ(s.body.color.a >= 1.0f, kind.opaque);
        EXPECT_EQ(s.hasMark, kind.marked);
        EXPECT_FALSE(s.hasSlider);
        if (s.hasMark) {
            EXPECT_GE(s.mark.rect.x, s.body.rect.x) << "the mark lies on its surface";
            EXPECT_LE(s.mark.rect.x + s.mark.rect.width, s.body.rect.x + s.body.rect.width);
        }
    }
}

TEST(UiSurfaces, AHeldButtonGoesDownWithItsLabelAndIsGreyedWhenOff) {
    platform::Engine engine;
    // Filled in by the builder below, which buildScene must have run before the pointer is first
    // used.
    platform::Button* go = nullptr;
    platform::Scene& scene = engine.buildScene([&](platform::Scene& s) {
        go = &scenes::ui::button(s, scenes::ui::canvas(s, "Canvas"), "Go", {{0, 0}, {400, 140}}, "GO");
    });
    // The button's text is a child object with surfaces of its own, so it has to be seen moving
    // separately from the body.
    const platform::SceneObject& label = *go->sceneObject().children().front();
    UiLayout layout;
    layout.build(scene, kWidth, kHeight);
    // The press depth is in canvas units; the viewport's scale, 2/3 here, turns it into pixels.
    const float depth = kPressDepth * layout.viewport().scale;
    // The surfaces are kept as values, so they can still be compared after the layout has been
    // rebuilt for the held state.
    const ElementSurfaces up = elementSurfaces(elementOf(layout, go->sceneObject()), layout, 0.0f);
    const ElementSurfaces labelUp = elementSurfaces(elementOf(layout, label), layout, 0.0f);

    go->setHeld(true);
    layout.build(scene, kWidth, kHeight);
    const ElementSurfaces down = elementSurfaces(elementOf(layout, go->sceneObject()), layout, 0.0f);
    const ElementSurfaces labelDown = elementSurfaces(elementOf(layout, label), layout, 0.0f);
    // Screen y grows downward, so going down adds the depth.
    EXPECT_FLOAT_EQ(down.body.rect.y, up.body.rect.y + depth);
    EXPECT_FLOAT_EQ(labelDown.rect.y, labelUp.rect.y + depth) << "the label goes down with its button";
    // The gap between the body and its shadow shrinks as the button sinks.
    EXPECT_LT(down.body.drop.y - down.body.rect.y, up.body.drop.y - up.body.rect.y) << "a shorter shadow";
    EXPECT_EQ(down.body.color.a, up.body.color.a) << "as solid as when up";
    // The length of the colour's red, green and blue serves as brightness, leaving out alpha,
    // which must not change.
    EXPECT_LT(glm::length(glm::vec3(down.body.color)), glm::length(glm::vec3(up.body.color))) << "darker";

    // Released first, so that the greyed look is tested without the held one mixed in.
    go->setHeld(false);
    go->interactable = false;
    layout.build(scene, kWidth, kHeight);
    const ElementSurfaces greyed = elementSurfaces(elementOf(layout, go->sceneObject()), layout, 0.0f);
    EXPECT_LT(greyed.body.color.a, 1.0f) << "a greyed button lets the scene through";
}

}  // namespace
}  // namespace frontend
