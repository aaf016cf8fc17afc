#pragma once
// Where the showroom's colour swatches stand: one row across the colour panel, as many as a jet
// ski has colours. The pitch and the swatch shrink with the count, so every swatch stays inside
// the panel whatever the number of colours.
#include <algorithm>
#include <glm/glm.hpp>

#include "scenes/UiBuilder.h"

namespace scenes::showroom {

inline constexpr glm::vec2 kColourPanelSize{480.0f, 200.0f};
inline constexpr float kSwatchRowY = -20.0f;              // below the panel's title
inline constexpr float kPanelMargin = 20.0f;              // free edge at each side of the row
inline constexpr float kWidestPitch = 110.0f;             // a few colours stand this far apart, no further
inline constexpr float kSwatchGapShare = 20.0f / 110.0f;  // of the pitch, between two swatches
inline constexpr float kMarkShare = 56.0f / 90.0f;        // the tick's size, of the swatch's

inline float swatchPitch(int count) {
    const float row = kColourPanelSize.x - 2.0f * kPanelMargin;
    return std::min(kWidestPitch, row / static_cast<float>(std::max(count, 1)));
}

// Swatch `index` of `count`, centred in the panel with equal room on both sides.
inline ui::Place swatchPlace(int index, int count) {
    const float pitch = swatchPitch(count);
    const float side = pitch * (1.0f - kSwatchGapShare);
    const ui::Grid row{std::max(count, 1), {pitch, 0.0f}, {0.0f, kSwatchRowY}};
    return {row.cell(index, count), {side, side}};
}

inline glm::vec2 markSize(int count) { return swatchPlace(0, count).size * kMarkShare; }

}  // namespace scenes::showroom
