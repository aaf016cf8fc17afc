/*
 * Turns the stored vehicle number into a usable list index. Both functions share one bounds check,
 * in vehicleAt().
 */
#include "game/race/VehicleChoice.h"

#include <string>

#include "game/progress/Keys.h"
#include "platform/services/Log.h"
#include "platform/store/Store.h"

namespace game {

int chosenVehicleIndex(platform::Store& store, platform::Log& log,
                       const std::vector<platform::SceneObject*>& vehicles) {
    const int stored = store.getInt(keys::kSelectedCar);
    // An entry that exists but is null is rejected too.
    if (vehicleAt(vehicles, stored) != nullptr) return stored;
    std::string line(keys::kSelectedCar);
    line += ' ';
    line += std::to_string(stored);
    line += vehicles.empty() ? " is not a jet ski of this scene, which has none"
                             : " is not a jet ski of this scene, using 0";
    log.line(line);
    // Also returned for an empty list, so callers must go through vehicleAt() and accept nullptr.
    return 0;
}

platform::SceneObject* vehicleAt(const std::vector<platform::SceneObject*>& vehicles, int index) {
    // With three vehicles, 2 is the last valid index; -1 and 3 give nullptr.
    if (index < 0 || static_cast<std::size_t>(index) >= vehicles.size()) return nullptr;
    return vehicles[static_cast<std::size_t>(index)];
}

}  // namespace game
