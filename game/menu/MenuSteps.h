#pragma once
// Steps the menu components share. A reference the scene left empty makes its step do nothing,
// so a half-wired menu still runs.
#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/NumberFormat.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace game::menu {

// Every advert the menu asks for uses placement 0; the race is the scene of build index 1.
inline constexpr int kMenuPlacement = 0;
inline constexpr int kRaceSceneIndex = 1;

inline void show(platform::SceneObject* object) {
    if (object) object->setActive(true);
}
inline void hide(platform::SceneObject* object) {
    if (object) object->setActive(false);
}
inline void setShown(platform::SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}
inline bool shownSelf(const platform::SceneObject* object) { return object && object->activeSelf(); }

// A buy button while the balance covers the price, and while it does not: grey, but still
// pressable, so that a press says why nothing was bought. The arrows pass a grey one by.
inline constexpr glm::vec4 kBuyColor{0.20f, 0.75f, 0.35f, 1.0f};
inline constexpr glm::vec4 kCannotAffordColor{0.42f, 0.42f, 0.46f, 1.0f};
inline void showAffordable(const platform::SceneObject* buy, bool affordable, glm::vec4 buyColor,
                           glm::vec4 cannotAffordColor) {
    if (!buy) return;
    if (auto* look = buy->getComponent<platform::Image>()) look->color = affordable ? buyColor : cannotAffordColor;
    if (auto* button = buy->getComponent<platform::Button>()) button->navigable = affordable;
}

// The click of a menu component: the sound on the given object, from its start.
inline void playSoundOf(const platform::SceneObject* object) {
    if (!object) return;
    if (auto* source = object->getComponent<platform::AudioSource>()) source->play();
}

// The entry at index, or nullptr outside the list.
template <class T>
T* entryAt(const std::vector<T*>& list, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}
inline std::int32_t lengthOf(const auto& list) { return static_cast<std::int32_t>(list.size()); }

inline platform::SceneObject* objectOf(const platform::Button* button) {
    return button ? &button->sceneObject() : nullptr;
}
// The text on the button's first child, where the scene puts a button's label.
inline void setButtonLabel(const platform::Button* button, std::string_view text) {
    if (!button) return;
    if (platform::Text* label = button->label()) label->setText(text);
}
inline void setButtonLabel(const platform::Button* button, long long number) {
    platform::NumberBuffer buffer;
    setButtonLabel(button, platform::formatInt(number, buffer));
}

// The balance once a price is paid. Callers have checked that the balance covers the price;
// with a negative price (a hand-edited scene) the sum stops at the largest balance instead of
// wrapping round, and it never goes below 0.
inline std::int32_t balanceAfterPurchase(std::int32_t balance, std::int32_t price) {
    const long long left = static_cast<long long>(balance) - price;
    if (left > INT_MAX) return INT_MAX;
    if (left < 0) return 0;
    return static_cast<std::int32_t>(left);
}

}  // namespace game::menu
