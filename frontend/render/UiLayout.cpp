/*
 * Flattens the active canvases of a scene into a list of elements with window rectangles, then
 * answers pointer and focus queries from that list. A build picks the outermost canvases, sorts
 * them, and walks each tree parent first, so a later element counts as lying above an earlier one.
 * Hit testing reads the list backwards, and the focus order keeps only the buttons that hit
 * testing can reach. Queries describe the last build and hold pointers into its scene, so a
 * changed scene needs a new build first.
 */
#include "frontend/render/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "frontend/render/UiShapes.h"
#include "platform/engine/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/PortraitPlacement.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ReferenceCanvas.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"

namespace frontend {
namespace {

template <class T>
T* enabledComponent(const platform::SceneObject& object) {
    T* component = object.getComponent<T>();
    return component && component->enabled() ? component : nullptr;
}

// Starts at the parent, so an object's own canvas does not count. A canvas below another is laid
// out as part of the outer one's tree.
bool hasCanvasAncestor(const platform::SceneObject& object) {
    for (const platform::SceneObject* p = object.parent(); p; p = p->parent()) {
        if (p->getComponent<platform::Canvas>()) return true;
    }
    return false;
}

struct Placement {
    glm::vec2 anchoredPosition, sizeDelta, anchorMin, anchorMax, pivot;
};

// A RectTransform's placement, or on a portrait canvas the element's portrait one. Inside an
// enlarged element, offsets and sizes grow with it (`inherited`); the element's own scale
// grows its size, and then its children.
Placement placementOf(const platform::RectTransform& rt, const platform::PortraitPlacement* portrait, float inherited) {
    // Anchors and pivot are fractions of a rectangle, so only the offset and size take the
    // inherited scale.
    Placement p{rt.anchoredPosition * inherited, rt.sizeDelta * inherited, rt.anchorMin, rt.anchorMax, rt.pivot};
    if (portrait) {
        // A portrait width of zero or less keeps the landscape size. With a portrait width of 100,
        // inherited 2 and an own scale of 1.5, the result is 300 wide.
        if (portrait->size.x > 0.0f) p.sizeDelta = portrait->size * inherited;
        p.sizeDelta *= portrait->scale;
        if (portrait->moves) {
            // Replaces the offset: a panel that slides or an icon that shakes only takes a scale.
            p.anchoredPosition = portrait->anchoredPosition * inherited;
            p.anchorMin = portrait->anchor;
            p.anchorMax = portrait->anchor;
        }
    }
    return p;
}

// Parent rectangle as (minX, minY, maxX, maxY) in reference pixels, y up.
glm::vec4 placeInParent(const Placement& rt, glm::vec4 parent) {
    const glm::vec2 pMin{parent.x, parent.y};
    const glm::vec2 pSize{parent.z - parent.x, parent.w - parent.y};
    const glm::vec2 anchorLow = pMin + rt.anchorMin * pSize;
    const glm::vec2 anchorHigh = pMin + rt.anchorMax * pSize;
    // Anchors that lie apart stretch the element with its parent, and sizeDelta is added to that
    // span: in a parent 200 wide, anchors 0 and 1 with a delta of -20 give 180. With a centred
    // pivot and no offset it runs from 10 to 190. The clamp keeps a large negative delta from
    // turning the rectangle inside out.
    const glm::vec2 size = glm::max(anchorHigh - anchorLow + rt.sizeDelta, glm::vec2(0.0f));
    const glm::vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * rt.pivot + rt.anchoredPosition;
    const glm::vec2 low = pivotAt - rt.pivot * size;
    return {low.x, low.y, low.x + size.x, low.y + size.y};
}

// Text alone lets the pointer through, and so does an almost transparent image. A button or slider
// blocks whatever its image looks like.
bool blocksPointer(const UiElement& e) {
    return e.button || e.slider ||
           (e.image && e.image->color.a > 0.01f && stopsPointer(shapeForSprite(e.image->sprite)));
}

}  // namespace

// The inverse of toWindow: window y grows downwards and reference y upwards, so the area's bottom
// edge maps to 0. With the area at y 0, height 720 and scale 0.5, pixel row 0 maps to 1440.
glm::vec2 UiViewport::toReference(glm::vec2 windowPixel) const {
    return {(windowPixel.x - area.x) / scale, (area.y + area.height - windowPixel.y) / scale};
}

UiViewport UiLayout::viewportFor(int windowWidth, int windowHeight) {
    const platform::ReferenceCanvas canvas = platform::ReferenceCanvas::forScreen(windowWidth, windowHeight);
    UiViewport v;
    v.area = {canvas.areaOrigin.x, canvas.areaOrigin.y, canvas.areaSize.x, canvas.areaSize.y};
    v.scale = canvas.scale;
    v.canvasSize = canvas.size;
    return v;
}

void UiLayout::build(const platform::Scene& scene, int windowWidth, int windowHeight) {
    viewport_ = viewportFor(windowWidth, windowHeight);
    portrait_ = platform::ReferenceCanvas::forScreen(windowWidth, windowHeight).portrait();
    elements_.clear();
    canvasRoots_.clear();
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->destroyPending()) continue;
        if (!enabledComponent<platform::Canvas>(*object) || hasCanvasAncestor(*object)) continue;
        canvasRoots_.push_back(object.get());
    }
    // Insertion sort: stable, and unlike std::stable_sort it never asks for a buffer.
    for (std::size_t i = 1; i < canvasRoots_.size(); ++i) {
        for (std::size_t j = i; j > 0; --j) {
            const int before = canvasRoots_[j - 1]->getComponent<platform::Canvas>()->sortOrder;
            const int after = canvasRoots_[j]->getComponent<platform::Canvas>()->sortOrder;
            // Stopping at equal orders keeps canvases of the same sortOrder in scene order.
            if (before <= after) break;
            std::swap(canvasRoots_[j - 1], canvasRoots_[j]);
        }
    }
    const glm::vec4 canvasRect{0.0f, 0.0f, viewport_.canvasSize.x, viewport_.canvasSize.y};
    for (platform::SceneObject* root : canvasRoots_) addTree(*root, -1, canvasRect, 1.0f);
}

// Appends the object and then its subtree, so a parent's index is always lower than its
// children's. An inactive object leaves out everything below it.
void UiLayout::addTree(platform::SceneObject& object, int parent, glm::vec4 parentRect, float scale) {
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    glm::vec4 rect = parentRect;
    const auto* rt = object.getComponent<platform::RectTransform>();
    const auto* portrait = portrait_ ? object.getComponent<platform::PortraitPlacement>() : nullptr;
    // A root canvas keeps the full canvas rectangle whatever its own transform says, and an object
    // without a RectTransform takes its parent's rectangle.
    if (parent >= 0 && rt) rect = placeInParent(placementOf(*rt, portrait, scale), parentRect);
    // Comes after the placement, which already applied the element's own scale; multiplying
    // earlier would count it twice. Children inherit the product.
    if (portrait) scale *= portrait->scale;

    UiElement e;
    e.object = &object;
    e.rect = toWindow(rect);
    e.parent = parent;
    e.image = enabledComponent<platform::Image>(object);
    e.text = enabledComponent<platform::Text>(object);
    // Taken even when disabled, unlike the other components, so a disabled button still stops the
    // pointer; hitTest checks its state.
    e.button = object.getComponent<platform::Button>();
    e.slider = enabledComponent<platform::Slider>(object);
    e.scale = scale;
    const int index = static_cast<int>(elements_.size());
    // The nearest button at or above the element, so a press on an icon inside a button finds that
    // button; -1 when there is none.
    e.buttonOwner = e.button ? index : (parent >= 0 ? elements_[parent].buttonOwner : -1);
    elements_.push_back(e);
    for (platform::SceneObject* child : object.children()) addTree(*child, index, rect, scale);
}

// The window rectangle starts at its top-left corner, hence the flip from r.w, the upper edge in
// reference space.
ScreenRect UiLayout::toWindow(glm::vec4 r) const {
    const float s = viewport_.scale;
    return {viewport_.area.x + r.x * s, viewport_.area.y + (viewport_.canvasSize.y - r.w) * s, (r.z - r.x) * s,
            (r.w - r.y) * s};
}

std::optional<ScreenRect> UiLayout::rectOf(const platform::SceneObject& object) const {
    for (const UiElement& e : elements_) {
        if (e.object == &object) return e.rect;
    }
    return std::nullopt;
}

// The topmost blocking element under the pixel decides alone. If it has no button, or one that
// can't be used, the answer is null, and nothing beneath it is tried.
platform::Button* UiLayout::hitTest(glm::vec2 windowPixel) const {
    for (std::size_t i = elements_.size(); i-- > 0;) {
        const UiElement& e = elements_[i];
        if (!e.rect.contains(windowPixel) || !blocksPointer(e)) continue;
        if (e.buttonOwner < 0) return nullptr;
        platform::Button* button = elements_[e.buttonOwner].button;
        return button->interactable && button->isActiveAndEnabled() ? button : nullptr;
    }
    return nullptr;
}

void UiLayout::focusOrder(std::vector<platform::Button*>& out) const {
    std::vector<Focusable>& found = focusScratch_;
    found.clear();
    for (const UiElement& e : elements_) {
        if (!e.button || e.rect.width <= 0.0f || e.rect.height <= 0.0f) continue;
        // Keeps a button only if a click at its centre would reach it, which drops covered and
        // unusable ones. The index is stored because topPanelIndex and the scope filter walk
        // parents by index.
        if (hitTest(e.rect.center()) == e.button)
            found.push_back({e.button, e.rect, static_cast<int>(&e - elements_.data())});
    }
    // Focus stays inside the topmost panel: a dialog's buttons, never the ones around it.
    const int scope = topPanelIndex();
    if (scope >= 0) {
        std::erase_if(found, [&](const Focusable& f) { return !descendsFrom(f.element, scope); });
    }
    // Rows are cut from neighbours in this list, so the order from top to bottom must be set
    // first.
    std::sort(found.begin(), found.end(),
              [](const Focusable& a, const Focusable& b) { return a.rect.center().y < b.rect.center().y; });
    // Buttons whose centres lie within half a button height of a row's first button share its
    // row and are read left to right.
    std::size_t rowStart = 0;
    while (rowStart < found.size()) {
        const ScreenRect& first = found[rowStart].rect;
        std::size_t rowEnd = rowStart + 1;
        while (rowEnd < found.size()) {
            const ScreenRect& r = found[rowEnd].rect;
            // Measured from the row's first button, not the previous one, so a staircase of
            // buttons can't chain into one row. For heights 60 and 40 the limit is 20: a centre 15
            // lower joins the row, one 25 lower starts the next.
            if (r.center().y - first.center().y > 0.5f * std::min(first.height, r.height)) break;
            ++rowEnd;
        }
        std::sort(found.begin() + static_cast<std::ptrdiff_t>(rowStart),
                  found.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                  [](const Focusable& a, const Focusable& b) { return a.rect.center().x < b.rect.center().x; });
        rowStart = rowEnd;
    }
    out.clear();
    for (const Focusable& f : found) out.push_back(f.button);
}

// An element counts as descending from itself. The climb ends at a root canvas, whose parent is
// -1.
bool UiLayout::descendsFrom(int element, int ancestor) const {
    for (int e = element; e >= 0; e = elements_[static_cast<std::size_t>(e)].parent) {
        if (e == ancestor) return true;
    }
    return false;
}

// The last element straight under a canvas, not itself a button, that holds a button a click
// can reach: the dialog over a race, the exit question over the main panel, the page shown in
// a menu. -1 when no such panel holds one (a race being driven: its pads sit on the canvas).
int UiLayout::topPanelIndex() const {
    for (std::size_t top = elements_.size(); top-- > 0;) {
        const UiElement& panel = elements_[top];
        if (panel.button != nullptr || panel.parent < 0) continue;
        // Only direct children of a root canvas pass: their parent has no parent of its own.
        if (elements_[static_cast<std::size_t>(panel.parent)].parent >= 0) continue;
        for (const Focusable& f : focusScratch_) {
            if (descendsFrom(f.element, static_cast<int>(top))) return static_cast<int>(top);
        }
    }
    return -1;
}

// Lays out the whole scene for a single query; a caller with several is better served by building
// one UiLayout and asking it.
platform::Button* hitTest(platform::Scene& scene, glm::vec2 windowPixel, int windowWidth, int windowHeight) {
    UiLayout layout;
    layout.build(scene, windowWidth, windowHeight);
    return layout.hitTest(windowPixel);
}

std::vector<platform::Button*> focusOrder(platform::Scene& scene, int windowWidth, int windowHeight) {
    UiLayout layout;
    layout.build(scene, windowWidth, windowHeight);
    std::vector<platform::Button*> out;
    layout.focusOrder(out);
    return out;
}

}  // namespace frontend
