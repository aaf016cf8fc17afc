/*
 * Packs the GL state of the coming draw into one 64-bit key and keeps the distinct keys in a
 * vector, counting those not met before.
 */
#include "frontend/render/DrawRecord.h"

#include <algorithm>

namespace frontend {

void DrawRecord::drawing() {
    GLint program = 0, framebuffer = 0, depthFunction = GL_LESS, blendSource = GL_ONE;
    GLboolean depthWrite = GL_TRUE;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSource);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    const bool blend = glIsEnabled(GL_BLEND) == GL_TRUE;
    const bool depthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    // Names and enums are small: 24 bits each for the program and the framebuffer, 8 of state.
    const std::uint64_t state = (blend ? 1u : 0u) | (blend && blendSource == GL_ONE ? 2u : 0u) | (depthTest ? 4u : 0u) |
                                (depthTest && depthWrite ? 8u : 0u) |
                                (depthTest ? static_cast<std::uint64_t>(depthFunction - GL_NEVER) << 4 : 0u);
    // Program 5 on framebuffer 0, blending off, depth test GL_LESS with writes on: state is 4 + 8
    // + (1 << 4) = 28, so the key is 0x50000001c.
    const std::uint64_t key = (static_cast<std::uint64_t>(program) & 0xffffffu) << 32 |
                              (static_cast<std::uint64_t>(framebuffer) & 0xffffffu) << 8 | state;
    auto at = std::lower_bound(seen_.begin(), seen_.end(), key);
    if (at != seen_.end() && *at == key) return;
    // Inserting at the lower bound keeps the order that the binary search relies on.
    seen_.insert(at, key);
    ++firstDraws_;
}

}  // namespace frontend
