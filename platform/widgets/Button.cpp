/*
 * Runs a button's callbacks in index order when it accepts a click, and finds its label, null when
 * there is no child.
 */
#include "platform/widgets/Button.h"

#include "platform/engine/SceneObject.h"
#include "platform/widgets/Text.h"

namespace platform {

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    for (std::size_t i = 0; i < onClick.size(); ++i) onClick[i]();
}

Text* Button::label() const {
    SceneObject* first = sceneObject().firstChild();
    return first ? first->getComponent<Text>() : nullptr;
}

}  // namespace platform
