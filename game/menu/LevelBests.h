#pragma once
// Writes each completed level's best time under its button in the menu's level lists; a level
// never completed shows nothing there. The bests only change in races, so once per menu start.
#include <array>

#include "platform/engine/Component.h"

namespace platform {
class Text;
}

namespace game {

class LevelBests : public platform::Component {
public:
    std::array<platform::Text*, 30> labels{};  // levels 1 to 30

    void start() override;
};

}  // namespace game
