/*
 * Reads the saved colour and shop extras from the store at each enable and applies them to
 * whichever of the material and scene objects are set.
 */
#include "game/cosmetics/JetSkiPaint.h"

#include "game/progress/Keys.h"
#include "platform/engine/Material.h"
#include "platform/engine/SceneObject.h"
#include "platform/store/Store.h"

namespace game {

std::int32_t JetSkiPaint::storedColour(platform::Store& store, std::int32_t vehicleIndex, std::int32_t colourCount) {
    const std::int32_t colour = store.getInt(keys::carColourKey(vehicleIndex));
    // Of 4 colours, 3 stays 3, while 4 and -1 both give 0.
    return colour >= 0 && colour < colourCount ? colour : 0;
}

void JetSkiPaint::onEnable() {
    // With no colours storedColour still returns 0, which would index an empty list.
    if (material && !colours.empty()) {
        const auto count = static_cast<std::int32_t>(colours.size());
        material->mainTexture = colours[static_cast<std::size_t>(storedColour(store(), vehicleIndex, count))];
    }
    if (racingFlag) racingFlag->setActive(store().getInt(keys::kRacingFlagBought) == 1);
    if (goldTrim) goldTrim->setActive(store().getInt(keys::kGoldTrimBought) == 1);
}

}  // namespace game
