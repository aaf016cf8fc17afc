#pragma once
// Splits the process's mallocs by the GL call they were made in. A software rasteriser (Mesa's
// llvmpipe) runs vertex shading in the calling thread and takes fresh storage inside every draw
// call (per draw, instance and run of some hundred vertices), and a transfer record for every
// upload, even into storage made once: the price of drawing and of changing data at all there.
// Everything else a frame allocates (buffer storage made anew, uniform lookups, state changes,
// the present) is what the program's GL use decides.
//
// The meter points libepoxy's draw and upload entry points at counting wrappers while it
// lives. Make it with a GL context current and SDL's video up, one meter at a time.
#include <epoxy/gl.h>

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

private:
    struct EntryPoints {
        PFNGLDRAWARRAYSPROC drawArrays;
        PFNGLDRAWARRAYSINSTANCEDPROC drawArraysInstanced;
        PFNGLMULTIDRAWARRAYSPROC multiDrawArrays;
        PFNGLDRAWELEMENTSPROC drawElements;
        PFNGLDRAWELEMENTSINSTANCEDPROC drawElementsInstanced;
        PFNGLBUFFERSUBDATAPROC bufferSubData;
        PFNGLTEXSUBIMAGE2DPROC texSubImage2D;
    };
    EntryPoints restore_{};  // what epoxy pointed at before the meter
};

}  // namespace frontend::testing
