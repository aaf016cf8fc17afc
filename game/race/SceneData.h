#pragma once
// Null-tolerant steps on the objects the scene hands the race components: a field the scene
// left empty makes its step do nothing instead of crashing the race.
#include <string_view>

#include "platform/engine/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/widgets/Text.h"

namespace game {

inline void show(platform::SceneObject* object) {
    if (object) object->setActive(true);
}
inline void hide(platform::SceneObject* object) {
    if (object) object->setActive(false);
}
inline void play(platform::AudioSource* source) {
    if (source) source->play();
}
inline void setLabel(platform::Text* label, std::string_view text) {
    if (label) label->setText(text);
}

}  // namespace game
