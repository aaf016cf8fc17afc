#pragma once
// The service's own list of placements: which house advert a placement number stands for.
// The menu asks for placement 0 and the race for placement 1; other numbers are unknown.
#include <span>
#include <string_view>

namespace platform {

struct AdPlacement {
    int id = 0;
    std::string_view name;
    std::string_view bannerText;
    std::string_view interstitialTitle;
    std::string_view interstitialBody;
};

// Every configured placement, in id order.
std::span<const AdPlacement> adPlacements();

// The placement with this id, or nullptr when the number is not configured.
const AdPlacement* findAdPlacement(int id);

}  // namespace platform
