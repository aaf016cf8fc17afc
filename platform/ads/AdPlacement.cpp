/*
 * Keeps the house adverts in a constant table and hands out views of it. The table lasts as long
 * as the program, so spans, pointers and texts taken from it never go stale.
 */
#include "platform/ads/AdPlacement.h"

#include <array>

namespace platform {

namespace {

// House adverts only: the simulated network never fetches anything.
constexpr std::array kPlacements{
    AdPlacement{0, "menu", "Harbour Outfitters: wetsuits and life vests for every rider", "Harbour Outfitters",
                "Gear up before you hit the water. Wetsuits, vests and gloves."},
    AdPlacement{1, "race", "Tidewater Cola: stay sharp between the buoys", "Tidewater Cola",
                "Ice cold after every lap. Ask for it at the marina kiosk."},
};

}  // namespace

std::span<const AdPlacement> adPlacements() { return kPlacements; }

const AdPlacement* findAdPlacement(int id) {
    for (const AdPlacement& placement : kPlacements) {
        if (placement.id == id) {
            return &placement;
        }
    }
    // Also the answer for -1, so AdsService::bannerAd() gives nullptr while no banner is shown.
    return nullptr;
}

}  // namespace platform
