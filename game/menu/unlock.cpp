#include "game/menu/unlock.h"

#include "game/menu/MenuSteps.h"
#include "game/progress/Progress.h"
#include "platform/engine/Engine.h"

namespace game {

void unlock::start() {
    // A status key only ever grows: replaying an earlier level lowers the unlock key, not it.
    for (int environment = 0; environment < 3; ++environment) {
        const std::string_view statusKey = progress::unlockStatusKey(environment);
        const std::string_view unlockKey = progress::unlockKey(environment);
        if (store().getInt(statusKey) < store().getInt(unlockKey)) store().setInt(statusKey, store().getInt(unlockKey));
    }
    hideLocksUpToStatus(Locks, progress::unlockStatusKey(0));
    hideLocksUpToStatus(Locks1, progress::unlockStatusKey(1));
    hideLocksUpToStatus(Locks2, progress::unlockStatusKey(2));
}

// Status s opens positions 1 to s + 1, so entries 0 to s are hidden: the tenth level reached
// (s = 10) asks for an eleventh entry. A list that ends sooner has every entry hidden and no
// more; nothing is ever read past its end.
void unlock::hideLocksUpToStatus(const std::vector<platform::SceneObject*>& locks, std::string_view statusKey) {
    for (std::int32_t index = 0; index < menu::lengthOf(locks) && index <= store().getInt(statusKey); ++index) {
        menu::hide(menu::entryAt(locks, index));
    }
}

}  // namespace game
