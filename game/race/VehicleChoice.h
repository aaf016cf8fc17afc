#pragma once
// Which entry of a race component's `Vichale` list is the player's jet ski. The showroom only
// stores valid indexes, but a save edited by hand must not index past the list.
#include <vector>

namespace platform {
class Log;
class SceneObject;
class Store;
}  // namespace platform

namespace game {

// The stored "SelectedCar" when it names an entry of `vehicles`; otherwise 0, with one log line.
int chosenVehicleIndex(platform::Store& store, platform::Log& log, const std::vector<platform::SceneObject*>& vehicles);

// The entry at `index`, or nullptr when the list has no such entry.
platform::SceneObject* vehicleAt(const std::vector<platform::SceneObject*>& vehicles, int index);

}  // namespace game
