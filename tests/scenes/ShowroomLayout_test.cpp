// The showroom's panels hold what they show: every colour swatch, its tick and every button lie
// inside the panel they belong to, for the jet skis and colours the game has and for other
// counts of colours a jet ski might be given.
#include "scenes/ShowroomLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RectTransform.h"
#include "scenes/JetSkiLooks.h"
#include "scenes/SceneIndex.h"

namespace scenes {
namespace {

constexpr float kSlack = 0.01f;  // reference units, for rounding

// A rectangle in its parent's reference units, the origin at the parent's bottom left.
struct Box {
    glm::vec2 low, high;
    bool inside(glm::vec2 size) const {
        return low.x >= -kSlack && low.y >= -kSlack && high.x <= size.x + kSlack && high.y <= size.y + kSlack;
    }
    bool overlaps(const Box& other) const {
        return low.x < other.high.x - kSlack && other.low.x < high.x - kSlack && low.y < other.high.y - kSlack &&
               other.low.y < high.y - kSlack;
    }
};

// An element placed around the centre of a panel of this size.
Box boxIn(const ui::Place& place, glm::vec2 panelSize) {
    const glm::vec2 centre = place.anchor * panelSize + place.position;
    return {centre - 0.5f * place.size, centre + 0.5f * place.size};
}

std::string where(const Box& box) {
    return "(" + std::to_string(box.low.x) + ", " + std::to_string(box.low.y) + ") to (" + std::to_string(box.high.x) +
           ", " + std::to_string(box.high.y) + ")";
}

TEST(ShowroomLayout, EverySwatchAndItsTickFitTheColourPanelForAnyCountOfColours) {
    for (int count = 1; count <= 8; ++count) {
        SCOPED_TRACE(std::to_string(count) + " colours");
        std::vector<Box> swatches;
        for (int c = 0; c < count; ++c) {
            const ui::Place place = showroom::swatchPlace(c, count);
            const Box box = boxIn(place, showroom::kColourPanelSize);
            EXPECT_TRUE(box.inside(showroom::kColourPanelSize)) << "swatch " << c << " at " << where(box);
            EXPECT_LE(showroom::markSize(count).x, place.size.x);
            EXPECT_LE(showroom::markSize(count).y, place.size.y);
            for (const Box& other : swatches) EXPECT_FALSE(box.overlaps(other)) << "swatch " << c;
            swatches.push_back(box);
        }
        // The row stands in the middle: as much room to its left as to its right.
        EXPECT_NEAR(swatches.front().low.x, showroom::kColourPanelSize.x - swatches.back().high.x, kSlack);
    }
}

class BuiltShowroom : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameScenes(engine);
        engine.loadSceneNow(kMenuScene);
    }
    platform::SceneObject& find(const std::string& name) {
        platform::SceneObject* object = engine.scene().find(name);
        if (!object) throw std::runtime_error(name + " is not in the menu scene");
        return *object;
    }
    static glm::vec2 sizeOf(const platform::SceneObject& object, glm::vec2 parentSize) {
        const auto* rect = object.getComponent<platform::RectTransform>();
        return (rect->anchorMax - rect->anchorMin) * parentSize + rect->sizeDelta;
    }
    // Every element below `object` lies inside its own parent, all the way down. Returns the
    // buttons met on the way.
    int expectEverythingInside(const platform::SceneObject& object, glm::vec2 size) {
        int buttons = 0;
        for (const platform::SceneObject* child : object.children()) {
            const auto* rect = child->getComponent<platform::RectTransform>();
            if (!rect) continue;
            const glm::vec2 childSize = sizeOf(*child, size);
            const glm::vec2 centre = 0.5f * (rect->anchorMin + rect->anchorMax) * size + rect->anchoredPosition;
            const Box box{centre - 0.5f * childSize, centre + 0.5f * childSize};
            EXPECT_TRUE(box.inside(size)) << child->name() << " at " << where(box) << " in " << object.name();
            if (child->getComponent<platform::Button>()) ++buttons;
            buttons += expectEverythingInside(*child, childSize);
        }
        return buttons;
    }

    platform::Engine engine;
};

TEST_F(BuiltShowroom, EveryJetSkisColourPanelAndSheetHoldTheirSwatchesAndWords) {
    for (int vehicle = 0; vehicle < static_cast<int>(kJetSkiLooks.size()); ++vehicle) {
        SCOPED_TRACE("jet ski " + std::to_string(vehicle));
        const platform::SceneObject& colours = find("ColorPanel" + std::to_string(vehicle));
        EXPECT_EQ(sizeOf(colours, {1920.0f, 1080.0f}), showroom::kColourPanelSize);
        EXPECT_EQ(expectEverythingInside(colours, showroom::kColourPanelSize), kColoursPerJetSki);
        const platform::SceneObject& sheet = find("Spacifcation" + std::to_string(vehicle));
        expectEverythingInside(sheet, sizeOf(sheet, {1920.0f, 1080.0f}));
    }
}

// The showroom's own buttons on the reference screen, and the not-enough-coins box's OK in its box.
TEST_F(BuiltShowroom, EveryButtonStandsOnTheScreenAndInsideItsBox) {
    const glm::vec2 screen{1920.0f, 1080.0f};
    const int buttons = expectEverythingInside(find("CarSelectionPanel"), screen);
    // Browse both ways, buy, select, price, balance, back, the colours of every jet ski, OK.
    EXPECT_EQ(buttons, 7 + kColoursPerJetSki * static_cast<int>(kJetSkiLooks.size()) + 1);
}

}  // namespace
}  // namespace scenes
