/*
 * Swaps libepoxy's function pointers for wrappers that add each call, and the mallocs made while
 * it ran, to one of three totals. A macro list pairs each entry point with its total, and the
 * constructor and destructor expand it to install and restore one Hook per entry. The totals and
 * saved pointers are static, so they belong to the process and not to a meter object.
 */
#include "tests/frontend_alloc/DriverCallMeter.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <type_traits>

#include "tests/frontend_alloc/MallocCounter.h"

namespace frontend::testing {
namespace {

CallCount drawCount, uploadCount, stateCount;

// One of libepoxy's entry points (Slot) pointed at a wrapper that counts into Count. The
// wrapper calls the GL library's own entry point: epoxy's may still be a stub that resolves
// on its first call through the very pointer the wrapper takes.
template <auto* Slot, CallCount* Count, typename Function = std::remove_cvref_t<decltype(*Slot)>>
struct Hook;

// Splitting the pointer type into result and arguments lets one wrapper match each entry point's
// exact signature.
template <auto* Slot, CallCount* Count, typename Result, typename... Args>
struct Hook<Slot, Count, Result(GLAPIENTRY*)(Args...)> {
    using Function = Result(GLAPIENTRY*)(Args...);
    static inline Function real = nullptr;
    static inline Function saved = nullptr;

    static Result GLAPIENTRY counted(Args... args) {
        // The counter covers the whole process, so other threads' mallocs during the call count
        // too: 100 before and 103 after adds 3.
        const std::uint64_t before = mallocCallsSoFar();
        ++Count->calls;
        if constexpr (std::is_void_v<Result>) {
            real(args...);
            Count->mallocs += mallocCallsSoFar() - before;
        } else {
            // The result is held until the mallocs are added; a void call has nothing to hold,
            // hence the separate branch.
            Result result = real(args...);
            Count->mallocs += mallocCallsSoFar() - before;
            return result;
        }
    }
    static void install(const char* name) {
        // Installing twice without a restore would save the wrapper itself, and restore would then
        // leave it in place.
        saved = *Slot;
        real = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
        // Without an address the slot keeps its old pointer, as the wrapper would call through
        // null; restore makes the same test.
        if (real != nullptr) *Slot = counted;
    }
    static void restore() {
        if (real != nullptr) *Slot = saved;
    }
};

// Every entry point the meter counts, with its kind.
// clang-format off
#define JETSKI_METERED_CALLS(X) \
    X(glDrawArrays, drawCount) \
    X(glDrawArraysInstanced, drawCount) \
    X(glDrawElements, drawCount) \
    X(glDrawElementsInstanced, drawCount) \
    X(glBufferSubData, uploadCount) \
    X(glTexSubImage2D, uploadCount) \
    X(glUseProgram, stateCount) \
    X(glBindTexture, stateCount) \
    X(glActiveTexture, stateCount) \
    X(glBindVertexArray, stateCount) \
    X(glBindBuffer, stateCount) \
    X(glBindBufferBase, stateCount) \
    X(glBindBufferRange, stateCount) \
    X(glBindFramebuffer, stateCount) \
    X(glEnable, stateCount) \
    X(glDisable, stateCount) \
    X(glBlendFunc, stateCount) \
    X(glBlendFuncSeparate, stateCount) \
    X(glDepthMask, stateCount) \
    X(glDepthFunc, stateCount) \
    X(glColorMask, stateCount) \
    X(glCullFace, stateCount) \
    X(glFrontFace, stateCount) \
    X(glViewport, stateCount) \
    X(glScissor, stateCount) \
    X(glUniform1f, stateCount) \
    X(glUniform2f, stateCount) \
    X(glUniform3f, stateCount) \
    X(glUniform4f, stateCount) \
    X(glUniform1i, stateCount) \
    X(glUniform2fv, stateCount) \
    X(glUniform3fv, stateCount) \
    X(glUniform4fv, stateCount) \
    X(glUniformMatrix3fv, stateCount) \
    X(glUniformMatrix4fv, stateCount)
// clang-format on

#define JETSKI_INSTALL(name, count) Hook<&epoxy_##name, &count>::install(#name);
// The ## pastes the name unexpanded, so glEnable, itself a libepoxy macro, becomes epoxy_glEnable
// and not epoxy_epoxy_glEnable.
#define JETSKI_RESTORE(name, count) Hook<&epoxy_##name, &count>::restore();

}  // namespace

DriverCallMeter::DriverCallMeter() {
    // Zeroed before the hooks go in, so an earlier meter's counts don't carry over.
    drawCount = uploadCount = stateCount = {};
    JETSKI_METERED_CALLS(JETSKI_INSTALL)
}

DriverCallMeter::~DriverCallMeter(){JETSKI_METERED_CALLS(JETSKI_RESTORE)}

CallCount DriverCallMeter::draws() const {
    return drawCount;
}
CallCount DriverCallMeter::uploads() const { return uploadCount; }
CallCount DriverCallMeter::stateChanges() const { return stateCount; }

}  // namespace frontend::testing
