/*
 * Stores advert records in a fixed ring and counts them on the way in, so the counters still cover
 * records the ring has overwritten.
 */
#include "platform/ads/AdHistory.h"

#include <cassert>

namespace platform {

AdHistory::AdHistory() : ring_(kCapacity) {}

void AdHistory::add(const AdRecord& record) {
    ring_[next_] = record;
    next_ = (next_ + 1) % kCapacity;
    if (kept_ < kCapacity) {
        ++kept_;
    }
    ++total_;
    const auto kind = static_cast<std::size_t>(record.request);
    ++counts_[kind][static_cast<std::size_t>(record.outcome)];
    if (!record.deferred) {
        ++requests_[kind];
    }
}

const AdRecord& AdHistory::at(std::size_t index) const {
    assert(index < kept_);
    // With 3 records kept, next_ is 3 and the oldest is slot 0. Once full, next_ itself is the
    // oldest. Adding kCapacity first keeps the unsigned subtraction from wrapping.
    const std::size_t oldest = (next_ + kCapacity - kept_) % kCapacity;
    return ring_[(oldest + index) % kCapacity];
}

std::uint64_t AdHistory::count(AdRequest request, AdOutcome outcome) const {
    return counts_[static_cast<std::size_t>(request)][static_cast<std::size_t>(outcome)];
}

std::uint64_t AdHistory::requests(AdRequest request) const { return requests_[static_cast<std::size_t>(request)]; }

}  // namespace platform
