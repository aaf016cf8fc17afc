#include "tests/frontend_alloc/DriverCallMeter.h"

#include <SDL.h>

#include "tests/frontend_alloc/MallocCounter.h"

namespace frontend::testing {
namespace {

CallCount drawCount, uploadCount;

// Runs one call, adding it and the mallocs it made to the count.
template <typename Call>
void metered(CallCount& count, Call call) {
    const std::uint64_t before = mallocCallsSoFar();
    call();
    count.mallocs += mallocCallsSoFar() - before;
    ++count.calls;
}

// The GL library's own entry point: epoxy's may still be a stub that resolves on its first
// call through the very pointer the wrapper takes.
template <typename Function>
Function entryPoint(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

PFNGLDRAWARRAYSPROC realDrawArrays = nullptr;
PFNGLDRAWARRAYSINSTANCEDPROC realDrawArraysInstanced = nullptr;
PFNGLMULTIDRAWARRAYSPROC realMultiDrawArrays = nullptr;
PFNGLDRAWELEMENTSPROC realDrawElements = nullptr;
PFNGLDRAWELEMENTSINSTANCEDPROC realDrawElementsInstanced = nullptr;
PFNGLBUFFERSUBDATAPROC realBufferSubData = nullptr;
PFNGLTEXSUBIMAGE2DPROC realTexSubImage2D = nullptr;

void GLAPIENTRY drawArrays(GLenum mode, GLint first, GLsizei count) {
    metered(drawCount, [&] { realDrawArrays(mode, first, count); });
}
void GLAPIENTRY drawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
    metered(drawCount, [&] { realDrawArraysInstanced(mode, first, count, instances); });
}
void GLAPIENTRY multiDrawArrays(GLenum mode, const GLint* first, const GLsizei* count, GLsizei draws) {
    metered(drawCount, [&] { realMultiDrawArrays(mode, first, count, draws); });
}
void GLAPIENTRY drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    metered(drawCount, [&] { realDrawElements(mode, count, type, indices); });
}
void GLAPIENTRY drawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei instances) {
    metered(drawCount, [&] { realDrawElementsInstanced(mode, count, type, indices, instances); });
}
void GLAPIENTRY bufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    metered(uploadCount, [&] { realBufferSubData(target, offset, size, data); });
}
void GLAPIENTRY texSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                              GLenum format, GLenum type, const void* pixels) {
    metered(uploadCount, [&] { realTexSubImage2D(target, level, x, y, width, height, format, type, pixels); });
}

}  // namespace

DriverCallMeter::DriverCallMeter() {
    drawCount = uploadCount = {};
    restore_ = {epoxy_glDrawArrays,   epoxy_glDrawArraysInstanced,   epoxy_glMultiDrawArrays,
                epoxy_glDrawElements, epoxy_glDrawElementsInstanced, epoxy_glBufferSubData,
                epoxy_glTexSubImage2D};
    realDrawArrays = entryPoint<PFNGLDRAWARRAYSPROC>("glDrawArrays");
    realDrawArraysInstanced = entryPoint<PFNGLDRAWARRAYSINSTANCEDPROC>("glDrawArraysInstanced");
    realMultiDrawArrays = entryPoint<PFNGLMULTIDRAWARRAYSPROC>("glMultiDrawArrays");
    realDrawElements = entryPoint<PFNGLDRAWELEMENTSPROC>("glDrawElements");
    realDrawElementsInstanced = entryPoint<PFNGLDRAWELEMENTSINSTANCEDPROC>("glDrawElementsInstanced");
    realBufferSubData = entryPoint<PFNGLBUFFERSUBDATAPROC>("glBufferSubData");
    realTexSubImage2D = entryPoint<PFNGLTEXSUBIMAGE2DPROC>("glTexSubImage2D");
    epoxy_glDrawArrays = drawArrays;
    epoxy_glDrawArraysInstanced = drawArraysInstanced;
    epoxy_glMultiDrawArrays = multiDrawArrays;
    epoxy_glDrawElements = drawElements;
    epoxy_glDrawElementsInstanced = drawElementsInstanced;
    epoxy_glBufferSubData = bufferSubData;
    epoxy_glTexSubImage2D = texSubImage2D;
}

DriverCallMeter::~DriverCallMeter() {
    epoxy_glDrawArrays = restore_.drawArrays;
    epoxy_glDrawArraysInstanced = restore_.drawArraysInstanced;
    epoxy_glMultiDrawArrays = restore_.multiDrawArrays;
    epoxy_glDrawElements = restore_.drawElements;
    epoxy_glDrawElementsInstanced = restore_.drawElementsInstanced;
    epoxy_glBufferSubData = restore_.bufferSubData;
    epoxy_glTexSubImage2D = restore_.texSubImage2D;
}

CallCount DriverCallMeter::draws() const { return drawCount; }
CallCount DriverCallMeter::uploads() const { return uploadCount; }

}  // namespace frontend::testing
