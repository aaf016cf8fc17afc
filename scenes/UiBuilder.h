#pragma once
// Helpers that lay out user-interface objects on the 1920 by 1080 reference screen. They only
// create objects and set their data; the wiring is done by the scene builders.
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/engine/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"

namespace scenes::ui {

// Where an element sits: its centre's offset from an anchor point of the parent, and its size.
// A stretched element fills its parent whatever the parent's shape (a 4:3 or a tall window
// makes the canvas taller than 1080); `size` is then only its size on the reference screen.
struct Place {
    glm::vec2 position{0.0f};
    glm::vec2 size{200.0f, 80.0f};
    glm::vec2 anchor{0.5f, 0.5f};  // (0,0) bottom left of the parent, (1,1) top right
    bool stretch = false;
};

inline constexpr glm::vec2 kTop{0.5f, 1.0f};     // anchors: the middle of the top edge,
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};  // the middle of the bottom edge
// The advert banner takes the bottom 100 units of the middle 800: buttons stand this high.
inline constexpr float kBannerClearance = 130.0f;

// A portrait canvas is 1920 x 2560: pages grow this much into the spare height, which draws
// their text at least as large on a 900 x 1200 window as on a 1280 x 720 one, and the corner
// buttons stand here from their top corners.
inline constexpr float kPortraitScale = 1.45f;
inline constexpr glm::vec2 kPortraitTopLeft{190.0f, -120.0f};
inline constexpr glm::vec2 kPortraitTopRight{-190.0f, -120.0f};
inline constexpr glm::vec2 kPortraitTitle{0.0f, -300.0f};  // from the top edge's middle

inline constexpr Place kFullScreen{{0.0f, 0.0f}, {1920.0f, 1080.0f}, {0.5f, 0.5f}, true};

// The font size of a button label: its share of the button's height, made smaller for a long
// text so that the label keeps a margin inside the button at every window shape.
float buttonFontSize(std::string_view text, glm::vec2 buttonSize);

namespace colors {
inline constexpr glm::vec4 kPanel{0.05f, 0.12f, 0.22f, 0.88f};
inline constexpr glm::vec4 kScreen{0.05f, 0.12f, 0.22f, 1.0f};  // a page that covers what is behind it
inline constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};        // behind a question: dims and blocks the page
inline constexpr glm::vec4 kButton{0.10f, 0.55f, 0.85f, 1.0f};
inline constexpr glm::vec4 kGo{0.20f, 0.75f, 0.35f, 1.0f};
inline constexpr glm::vec4 kStop{0.85f, 0.25f, 0.20f, 1.0f};
inline constexpr glm::vec4 kGold{0.98f, 0.78f, 0.20f, 1.0f};
inline constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace colors

platform::SceneObject& canvas(platform::Scene& scene, std::string name);
platform::SceneObject& element(platform::Scene& scene, platform::SceneObject& parent, std::string name,
                               const Place& place);
platform::SceneObject& panel(platform::Scene& scene, platform::SceneObject& parent, std::string name,
                             const Place& place, glm::vec4 color = colors::kPanel, std::string sprite = "panel");
platform::Text& label(platform::Scene& scene, platform::SceneObject& parent, std::string name, const Place& place,
                      std::string text, float fontSize = 40.0f, glm::vec4 color = colors::kText);
// A button whose first child is its label.
platform::Button& button(platform::Scene& scene, platform::SceneObject& parent, std::string name, const Place& place,
                         std::string text, glm::vec4 color = colors::kButton, std::string sprite = "button");
platform::Image& image(platform::Scene& scene, platform::SceneObject& parent, std::string name, const Place& place,
                       std::string sprite, glm::vec4 color = glm::vec4(1.0f));
// Buttons of the same size side by side (same parent) get the same label size, the smallest
// any of them needs, so that a row of them reads evenly ("HOME", "RESTART", "NEXT").
// On a window taller than wide: the element and everything in it drawn `scale` times larger,
// either where it stands or at `position` from `anchor` (platform::PortraitPlacement). Not
// for an element that slides or shakes: a new place replaces its offset.
void portrait(platform::SceneObject& object, float scale);
void portrait(platform::SceneObject& object, glm::vec2 position, float scale, glm::vec2 anchor = {0.5f, 0.5f});
// The same with another size too (before the scale); a button's label follows its button.
void portrait(platform::SceneObject& object, const Place& place, float scale);

// A grid of `count` cells in rows of `columns`, read left to right and top to bottom, `pitch`
// apart and centred on `centre`; a last row that is not full is centred too.
struct Grid {
    int columns;
    glm::vec2 pitch;
    glm::vec2 centre{0.0f};
    glm::vec2 cell(int index, int count) const;
};

// Where the keyboard and gamepad focus lands when the button's page opens (platform::MainAction).
platform::Button& mainAction(platform::Button& button);
void evenOutButtonLabels(platform::SceneObject& root);
platform::Slider& slider(platform::Scene& scene, platform::SceneObject& parent, std::string name, const Place& place,
                         float minValue, float maxValue, float value);

}  // namespace scenes::ui
