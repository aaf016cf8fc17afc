#pragma once
// What the advertising service was asked and what came of it: the latest records in a ring
// allocated once, plus running counters per request kind and outcome. A run frozen for hours
// that asks for an advert every frame neither grows it nor allocates.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ads/AdRecord.h"

namespace platform {

class AdHistory {
public:
    static constexpr std::size_t kCapacity = 1024;

    AdHistory();

    void add(const AdRecord& record);

    // Records still kept, at most kCapacity; at(0) is the oldest of them, at(kept() - 1) the newest.
    std::size_t kept() const { return kept_; }
    const AdRecord& at(std::size_t index) const;
    const AdRecord* newest() const { return kept_ == 0 ? nullptr : &at(kept_ - 1); }

    // Every record ever added, deferred ones included.
    std::uint64_t total() const { return total_; }
    std::uint64_t count(AdRequest request, AdOutcome outcome) const;
    // Calls made by the game for this kind, whatever came of them (deferred records excluded).
    std::uint64_t requests(AdRequest request) const;

private:
    std::vector<AdRecord> ring_;
    std::size_t next_ = 0;
    std::size_t kept_ = 0;
    std::uint64_t total_ = 0;
    std::array<std::array<std::uint64_t, kAdOutcomeKinds>, kAdRequestKinds> counts_{};
    std::array<std::uint64_t, kAdRequestKinds> requests_{};
};

}  // namespace platform
