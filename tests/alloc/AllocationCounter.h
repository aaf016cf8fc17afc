#pragma once
// Counts every call of the global operator new in the allocation test binary; the replaced
// operators live in AllocationCounter.cpp, once for all the tests of the binary.
//
//   platform::testing::AllocationCounter counter;
//   engine.step(1 / 60.f);
//   EXPECT_EQ(counter.allocations(), 0u);
#include <cstdint>

namespace platform::testing {

class AllocationCounter {
public:
    AllocationCounter() : start_(total()) {}
    // Allocations since this counter was made.
    std::uint64_t allocations() const { return total() - start_; }
    // Allocations since the program started.
    static std::uint64_t total();

private:
    std::uint64_t start_;
};

}  // namespace platform::testing
