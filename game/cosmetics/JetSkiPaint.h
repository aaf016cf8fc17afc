#pragma once
// Dresses a jet ski as the player chose in the menu: the colour picked for it in the showroom,
// and the extras bought in the shop (a racing flag, gold trim). Looks only: nothing here
// touches speed, grip or the collider.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

namespace platform {
class SceneObject;
class Store;
struct Material;
struct Texture;
}  // namespace platform

namespace game {

class JetSkiPaint : public platform::Component {
public:
    std::int32_t vehicleIndex = 0;
    platform::Material* material = nullptr;
    std::vector<const platform::Texture*> colours;  // entry 0 is the default paint
    platform::SceneObject* racingFlag = nullptr;    // shown once "Buyed2" is 1
    platform::SceneObject* goldTrim = nullptr;      // shown once "Buyed3" is 1

    // The stored colour of a jet ski as an index into `colourCount` colours: 0 when it was
    // never picked or holds a value the list does not have (an older or hand-edited save).
    static std::int32_t storedColour(platform::Store& store, std::int32_t vehicleIndex, std::int32_t colourCount);

    void onEnable() override;
};

}  // namespace game
