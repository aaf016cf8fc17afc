#pragma once
// Counts the GL calls a frame makes, by kind, and the process's mallocs while they ran. The
// number of draws and state changes is what the game decides; what the driver allocates inside
// them is the driver's (Mesa's llvmpipe takes fresh storage in every draw call, per draw,
// instance and run of some hundred vertices, more when a uniform changed since the last draw,
// and how much depends on its thread count and shader cache), so that is only reported.
//
// The meter points libepoxy's entry points at counting wrappers while it lives. Make it with a
// GL context current and SDL's video up, one meter at a time.
#include <cstdint>

namespace frontend::testing {

struct CallCount {
    std::uint64_t calls = 0;
    std::uint64_t mallocs = 0;  // of the whole process while those calls ran
};

class DriverCallMeter {
public:
    DriverCallMeter();
    ~DriverCallMeter();
    DriverCallMeter(const DriverCallMeter&) = delete;
    DriverCallMeter& operator=(const DriverCallMeter&) = delete;

    // Since the meter was made.
    CallCount draws() const;
    CallCount uploads() const;  // glBufferSubData and glTexSubImage2D
    // Programs, textures, vertex arrays, buffers and targets bound, capabilities switched,
    // blend and depth state, viewports and uniforms set.
    CallCount stateChanges() const;
};

}  // namespace frontend::testing
