#pragma once
// Lays the scene's user-interface canvases, authored on a 1920 x 1080 reference screen, out on
// a window of any shape, and answers which button is under a point. Pure CPU: no GL, no SDL.
//
// Rules (platform::ReferenceCanvas): the game area is the window clamped to aspect ratios
// between 3:4 and 21:9, centred, with bars outside it (letterboxing). The reference screen is
// scaled by min(areaWidth / 1920, areaHeight / 1080); the canvas keeps the area's shape, so an
// element anchored to a corner stays in that corner and nothing leaves the area. On a canvas
// taller than wide, elements with a platform::PortraitPlacement take that place and size.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/widgets/ReferenceCanvas.h"

namespace platform {
class Button;
class Image;
class Scene;
class SceneObject;
class Slider;
class Text;
}  // namespace platform

namespace frontend {

// Window pixels, origin at the top-left corner, y growing downward (as SDL reports the mouse).
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool contains(glm::vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

struct UiViewport {
    ScreenRect area;                         // where the game draws; the rest of the window is bars
    float scale = 1.0f;                      // window pixels per reference pixel
    glm::vec2 canvasSize{1920.0f, 1080.0f};  // the area in reference pixels

    glm::vec2 toReference(glm::vec2 windowPixel) const;  // y up, origin bottom-left of the area
};

struct UiElement {
    platform::SceneObject* object = nullptr;
    ScreenRect rect;
    int parent = -1;                   // index of the enclosing element, -1 for a canvas root
    int buttonOwner = -1;              // index of the innermost element with a Button, itself included
    platform::Image* image = nullptr;  // enabled components only
    platform::Text* text = nullptr;
    platform::Button* button = nullptr;
    platform::Slider* slider = nullptr;
    float scale = 1.0f;  // how much larger than authored it is drawn, labels included (portrait places)
};

class UiLayout {
public:
    static constexpr float kReferenceWidth = platform::ReferenceCanvas::kReferenceWidth;
    static constexpr float kReferenceHeight = platform::ReferenceCanvas::kReferenceHeight;

    static UiViewport viewportFor(int windowWidth, int windowHeight);

    // Recomputes every active element; keeps its buffers, so a warm rebuild allocates nothing.
    void build(const platform::Scene& scene, int windowWidth, int windowHeight);

    const UiViewport& viewport() const { return viewport_; }
    // Active elements in drawing order, back to front; canvases by sort order, then creation.
    const std::vector<UiElement>& elements() const { return elements_; }
    std::optional<ScreenRect> rectOf(const platform::SceneObject& object) const;

    // The topmost active interactable button under the point. Panels, buttons, sliders and
    // other surfaces stop the search, so a button covered by a panel cannot be clicked through
    // it; labels, icons, confetti and fully transparent images let it pass.
    platform::Button* hitTest(glm::vec2 windowPixel) const;
    // Buttons a keyboard or gamepad can focus, in reading order: rows top to bottom, left to
    // right within a row. A button hidden under a panel is left out, and so is every button
    // outside the topmost panel that holds one (a dialog keeps the focus to itself).
    void focusOrder(std::vector<platform::Button*>& out) const;

private:
    void addTree(platform::SceneObject& object, int parent, glm::vec4 parentRect, float scale);
    ScreenRect toWindow(glm::vec4 referenceRect) const;

    struct Focusable {
        platform::Button* button;
        ScreenRect rect;
        int element;
    };
    bool descendsFrom(int element, int ancestor) const;
    int topPanelIndex() const;

    UiViewport viewport_;
    bool portrait_ = false;
    std::vector<UiElement> elements_;
    mutable std::vector<Focusable> focusScratch_;
    std::vector<platform::SceneObject*> canvasRoots_;
};

// One-shot forms for the platform side's click handling.
platform::Button* hitTest(platform::Scene& scene, glm::vec2 windowPixel, int windowWidth, int windowHeight);
std::vector<platform::Button*> focusOrder(platform::Scene& scene, int windowWidth, int windowHeight);

}  // namespace frontend
