#pragma once
// The choice of waters says how far the player has come in each environment: how many of its
// ten levels are open and the best times set there. Progress only changes in races, so once
// per menu start.
#include <array>
#include <string>

#include "platform/engine/Component.h"

namespace platform {
class Text;
}

namespace game {

class WatersProgress : public platform::Component {
public:
    static constexpr int kLevelsPerEnvironment = 10;

    // Per environment (forest, cave, sea); any may be left empty.
    std::array<platform::Text*, 3> openTexts{};  // "4 / 10 LEVELS OPEN"
    std::array<platform::Text*, 3> bestTexts{};  // "3 BEST TIMES, 61.24 s IN ALL"

    void start() override;

    // Levels open in the environment: the first, and one more for each position reached.
    int levelsOpen(int environment) const;
    std::string bestLine(int environment) const;
};

}  // namespace game
