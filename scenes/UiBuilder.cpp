/*
 * Creates the interface objects that the scene builders place on a canvas. Apart from the canvas
 * itself, widgets go through element, which turns a Place into a RectTransform; panel, label,
 * image and slider then add their own component, and button joins a panel to a label. The portrait
 * functions attach a second placement to an object that already exists. evenOutButtonLabels is a
 * closing pass, to be run once the tree under its root is complete.
 */
#include "scenes/UiBuilder.h"

#include <algorithm>

#include "platform/widgets/Canvas.h"
#include "platform/widgets/MainAction.h"
#include "platform/widgets/PortraitPlacement.h"

namespace scenes::ui {

// The root has no parent and takes kFullScreen.size, the same size that stretched elements are
// measured against.
platform::SceneObject& canvas(platform::Scene& scene, std::string name) {
    platform::SceneObject& object = scene.create(std::move(name));
    object.addComponent<platform::Canvas>();
    auto& rect = object.addComponent<platform::RectTransform>();
    rect.sizeDelta = kFullScreen.size;
    return object;
}

platform::SceneObject& element(platform::Scene& scene, platform::SceneObject& parent, std::string name,
                               const Place& place) {
    platform::SceneObject& object = scene.create(std::move(name), &parent);
    auto& rect = object.addComponent<platform::RectTransform>();
    rect.anchoredPosition = place.position;
    if (place.stretch) {
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        // With the anchors at the parent's corners, sizeDelta is added to the parent's size. A
        // place of full-screen size gives 0 and fills the parent; one 100 narrower stays 100
        // narrower than the parent at any width.
        rect.sizeDelta = place.size - kFullScreen.size;
    } else {
        rect.sizeDelta = place.size;
        // Both anchors sit on one point, so sizeDelta is the element's own size and does not
        // change with the parent's.
        rect.anchorMin = place.anchor;
        rect.anchorMax = place.anchor;
    }
    return object;
}

float buttonFontSize(std::string_view text, glm::vec2 buttonSize) {
    // Capitals of the bold face average about 0.72 of the font size in width; the label may
    // take three quarters of the button's width.
    constexpr float kCapitalWidth = 0.72f;
    constexpr float kWidthShare = 0.75f;
    const float byHeight = buttonSize.y * 0.42f;
    // No letters would mean a division by zero below.
    if (text.empty()) return byHeight;
    const float byWidth = buttonSize.x * kWidthShare / (kCapitalWidth * static_cast<float>(text.size()));
    return std::min(byHeight, byWidth);
}

platform::SceneObject& panel(platform::Scene& scene, platform::SceneObject& parent, std::string name,
                             const Place& place, glm::vec4 color, std::string sprite) {
    platform::SceneObject& object = element(scene, parent, std::move(name), place);
    auto& background = object.addComponent<platform::Image>();
    background.sprite = std::move(sprite);
    background.color = color;
    return object;
}

platform::Text& label(platform::Scene& scene, platform::SceneObject& parent, std::string name, const Place& place,
                      std::string text, float fontSize, glm::vec4 color) {
    platform::SceneObject& object = element(scene, parent, std::move(name), place);
    auto& label = object.addComponent<platform::Text>();
    label.setText(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

platform::Button& button(platform::Scene& scene, platform::SceneObject& parent, std::string name, const Place& place,
                         std::string text, glm::vec4 color, std::string sprite) {
    // The name is copied here, not moved, because the label's name is made from it further down.
    platform::SceneObject& object = panel(scene, parent, name, place, color, std::move(sprite));
    // Measured now, before the text is moved into the label.
    const float fontSize = buttonFontSize(text, place.size);
    // The label fills its button whatever shape the button takes.
    auto& rect = *label(scene, object, name + "Label", {{0.0f, 0.0f}, place.size}, std::move(text), fontSize)
                      .sceneObject()
                      .getComponent<platform::RectTransform>();
    // Replaces the fixed size that element gave the label: stretched anchors with a zero sizeDelta
    // follow the button's size.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    return object.addComponent<platform::Button>();
}

// Sets the scale alone; moves and the other fields of the placement keep their defaults.
void portrait(platform::SceneObject& object, float scale) {
    object.addComponent<platform::PortraitPlacement>().scale = scale;
}

void portrait(platform::SceneObject& object, glm::vec2 position, float scale, glm::vec2 anchor) {
    auto& placement = object.addComponent<platform::PortraitPlacement>();
    placement.moves = true;
    placement.anchoredPosition = position;
    placement.anchor = anchor;
    placement.scale = scale;
}

void portrait(platform::SceneObject& object, const Place& place, float scale) {
    portrait(object, place.position, scale, place.anchor);
    // The overload called above has already added the component, so it is fetched back just to add
    // the size.
    object.getComponent<platform::PortraitPlacement>()->size = place.size;
}

// Position of a cell in a grid centred on centre, filled row by row from the top left. A short
// last row is centred on its own: with 5 cells in 3 columns, index 4 is the second of two in row
// 1, so x is +0.5 pitch and y is -0.5 pitch. columns must not be zero.
glm::vec2 Grid::cell(int index, int count) const {
    const int rows = (count + columns - 1) / columns;
    const int row = index / columns;
    // Rows before the last are full; the last holds what remains, which is again columns when the
    // count divides evenly.
    const int inRow = row < rows - 1 ? columns : count - row * columns;
    const float x = (static_cast<float>(index % columns) - 0.5f * static_cast<float>(inRow - 1)) * pitch.x;
    const float y = (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * pitch.y;
    return centre + glm::vec2(x, y);
}

// Marks the button and returns it, so the call can wrap the expression that creates the button.
platform::Button& mainAction(platform::Button& button) {
    button.sceneObject().addComponent<platform::MainAction>();
    return button;
}

void evenOutButtonLabels(platform::SceneObject& root) {
    const auto sizeOf = [](const platform::SceneObject& object) {
        const auto* rect = object.getComponent<platform::RectTransform>();
        return rect ? rect->sizeDelta : glm::vec2(0.0f);
    };
    const std::vector<platform::SceneObject*>& children = root.children();
    for (platform::SceneObject* child : children) {
        const auto* button = child->getComponent<platform::Button>();
        platform::Text* text = button ? button->label() : nullptr;
        if (!text) continue;
        for (platform::SceneObject* sibling : children) {
            const auto* other = sibling->getComponent<platform::Button>();
            const platform::Text* otherText = other ? other->label() : nullptr;
            // The match is exact and compares sizeDelta, so buttons that differ even slightly in
            // size keep separate font sizes.
            if (otherText && sizeOf(*sibling) == sizeOf(*child))
                text->fontSize = std::min(text->fontSize, otherText->fontSize);
        }
    }
    // Children form their own groups one level down; buttons under different parents are not
    // compared.
    for (platform::SceneObject* child : children) evenOutButtonLabels(*child);
}

platform::Image& image(platform::Scene& scene, platform::SceneObject& parent, std::string name, const Place& place,
                       std::string sprite, glm::vec4 color) {
    platform::SceneObject& object = element(scene, parent, std::move(name), place);
    auto& picture = object.addComponent<platform::Image>();
    picture.sprite = std::move(sprite);
    picture.color = color;
    return picture;
}

platform::Slider& slider(platform::Scene& scene, platform::SceneObject& parent, std::string name, const Place& place,
                         float minValue, float maxValue, float value) {
    platform::SceneObject& object = element(scene, parent, std::move(name), place);
    auto& bar = object.addComponent<platform::Slider>();
    // The range is set before the value, so setValue works with the final limits.
    bar.minValue = minValue;
    bar.maxValue = maxValue;
    bar.setValue(value);
    return bar;
}

}  // namespace scenes::ui
