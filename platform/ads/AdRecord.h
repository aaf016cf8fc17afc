#pragma once
// One line of the advertising service's history: what was asked, for which placement, what
// came of it and when (unscaled engine seconds).
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

enum class AdRequest : std::uint8_t { Initialize, Banner, HideBanner, Interstitial };
inline constexpr std::size_t kAdRequestKinds = 4;

enum class AdOutcome : std::uint8_t {
    Started,          // first initialize while online: ready after the start-up delay
    Shown,            // banner or interstitial on screen
    Hidden,           // banner hidden (or already hidden) while ready
    Queued,           // banner remembered until the service is ready
    DroppedNotReady,  // service not ready (or not started)
    DroppedOffline,   // device offline, or the service was started offline
    Capped,           // interstitial inside the frequency cap, or one already open
    Ignored,          // later initialize calls, unknown placements
};
inline constexpr std::size_t kAdOutcomeKinds = 8;

struct AdRecord {
    double time = 0.0;
    int placement = -1;  // -1 for requests without a placement
    AdRequest request = AdRequest::Initialize;
    AdOutcome outcome = AdOutcome::Ignored;
    // True for the remembered banner carried out when the service became ready: no call of
    // the game's stands behind it.
    bool deferred = false;
};

std::string_view toString(AdRequest request);
std::string_view toString(AdOutcome outcome);

}  // namespace platform
