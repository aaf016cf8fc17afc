#include "game/menu/HowToPlay.h"

#include "game/menu/MenuSteps.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Text.h"

namespace game {

// Offered on a first start only, over the main panel: a level list the menu reopened after a
// race (the main panel hidden) is left alone, and the page waits for a later start.
void HowToPlay::start() {
    if (engine().settings().values().howToPlayOffered || !menu::shownSelf(Main_Penal)) return;
    engine().settings().edit().howToPlayOffered = true;  // saved by the front end: never again
    Open();
}

// The keys are read each time the page opens: the Controls panel may have changed them.
void HowToPlay::Open() {
    menu::playSoundOf(&sceneObject());
    showBindings();
    menu::hide(Main_Penal);
    menu::show(page);
}

void HowToPlay::Close() {
    menu::playSoundOf(&sceneObject());
    menu::hide(page);
    menu::show(Main_Penal);
}

void HowToPlay::showBindings() {
    const auto columns = driveHintColumns(engine().settings().values().bindings);
    for (std::size_t i = 0; i < kDriveHintColumns; ++i) {
        if (actionTexts[i]) actionTexts[i]->setText(columns[i].action);
        if (keyTexts[i]) keyTexts[i]->setText(columns[i].keys);
        if (padTexts[i]) padTexts[i]->setText(columns[i].pad);
    }
}

}  // namespace game
