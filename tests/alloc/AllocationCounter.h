#pragma once
// Counts the heap allocations of the thread that asks, in the allocation test binary: every
// malloc, calloc, realloc and aligned allocation (SQLite's and the C library's included) and
// so every form of operator new, which takes its memory from malloc. The replaced functions
// live in AllocationCounter.cpp, once for all the tests of the binary. Other threads (a save
// writer) keep counts of their own: a frame is charged only for what the game thread does.
// Under AddressSanitizer, which owns malloc, only operator new is counted.
//
//   platform::testing::AllocationCounter counter;
//   engine.step(1 / 60.f);
//   EXPECT_EQ(counter.allocations(), 0u);
#include <cstdint>

namespace platform::testing {

class AllocationCounter {
public:
    AllocationCounter() : start_(total()) {}
    // Allocations of this thread since this counter was made.
    std::uint64_t allocations() const { return total() - start_; }
    // Allocations of this thread since it started.
    static std::uint64_t total();
    // True when malloc itself is counted, not only operator new.
    static bool countsMalloc();

private:
    std::uint64_t start_;
};

}  // namespace platform::testing
