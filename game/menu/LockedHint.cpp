#include "game/menu/LockedHint.h"

#include "game/menu/MenuSteps.h"
#include "platform/widgets/Text.h"

namespace game {

// Each level opens when the one before it is finished, so that is the level to name.
std::string LockedHint::wordsFor(int position) {
    return "FINISH LEVEL " + std::to_string(position - 1) + " TO OPEN LEVEL " + std::to_string(position);
}

void LockedHint::show(int position) {
    if (text) {
        text->setText(wordsFor(position));
        menu::show(&text->sceneObject());
    }
    framesLeft_ = kShowFrames;  // a second press starts the time again
}

void LockedHint::update() {
    if (framesLeft_ == 0) return;
    if (--framesLeft_ == 0 && text) menu::hide(&text->sceneObject());
}

// The list closed: the words do not wait for it to come back.
void LockedHint::onDisable() {
    framesLeft_ = 0;
    if (text) menu::hide(&text->sceneObject());
}

}  // namespace game
