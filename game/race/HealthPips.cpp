#include "game/race/HealthPips.h"

#include "game/race/JetSky_Colliders.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"

namespace game {

int HealthPips::hitsLeft(float barValue) {
    int left = 0;
    for (float step : JetSky_Colliders::kHealthAfterHit) left += barValue > step ? 1 : 0;
    return left;
}

void HealthPips::start() {
    if (bar) show(hitsLeft(bar->value()));
}

// Colours change only when a hit changed the count, so a steady frame costs one comparison.
void HealthPips::update() {
    if (!bar) return;
    const int left = hitsLeft(bar->value());
    if (left != shown_) show(left);
}

void HealthPips::show(int left) {
    shown_ = left;
    for (std::size_t i = 0; i < pips.size(); ++i) {
        if (pips[i]) pips[i]->color = static_cast<int>(i) < left ? litColor : outColor;
    }
}

}  // namespace game
