#pragma once
// The menu's stage shows the jet ski the player chose, in its stored colour, from the menu's
// first frame: a player who bought and selected a jet ski sees it waiting for them.
#include "platform/engine/Component.h"

namespace game {

class CarSelection;

class ChosenJetSki : public platform::Component {
public:
    CarSelection* showroom = nullptr;  // owns the stage's models and their colours

    void start() override;
};

}  // namespace game
