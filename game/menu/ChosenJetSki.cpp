/*
 * Delegates to the showroom at start; without one, nothing happens.
 */
#include "game/menu/ChosenJetSki.h"

#include "game/menu/CarSelection.h"

namespace game {

void ChosenJetSki::start() {
    if (showroom) showroom->showChosenOnStage();
}

}  // namespace game
