#include "frontend/render/WaterPass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <utility>
#include <vector>

#include "frontend/render/GlObjects.h"
#include "frontend/render/Shader.h"
#include "frontend/render/WakeTrails.h"
#include "frontend/render/WaterWaves.h"

namespace frontend {

// Value noise that wraps at the texture's edges, three octaves; made once per process.
const std::vector<std::uint8_t>& tilingNoise() {
    static const std::vector<std::uint8_t> pixels = [] {
        constexpr int kPeriods[3] = {8, 16, 32};
        // Each octave's lattice once, rather than hashing four corners for every pixel.
        std::vector<float> lattices[3];
        for (int o = 0; o < 3; ++o) {
            const int period = kPeriods[o];
            lattices[o].resize(static_cast<std::size_t>(period * period));
            for (int y = 0; y < period; ++y) {
                for (int x = 0; x < period; ++x) {
                    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                                      static_cast<std::uint32_t>(y) * 668265263u + static_cast<std::uint32_t>(period);
                    h = (h ^ (h >> 13)) * 1274126177u;
                    lattices[o][static_cast<std::size_t>(y * period + x)] =
                        static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
                }
            }
        }
        std::vector<std::uint8_t> out(static_cast<std::size_t>(kTilingNoiseSize * kTilingNoiseSize));
        for (int y = 0; y < kTilingNoiseSize; ++y) {
            for (int x = 0; x < kTilingNoiseSize; ++x) {
                float sum = 0.0f, weight = 0.5f, total = 0.0f;
                for (int o = 0; o < 3; ++o) {
                    const int period = kPeriods[o];
                    auto at = [&](int lx, int ly) {
                        return lattices[o][static_cast<std::size_t>((ly % period) * period + lx % period)];
                    };
                    const float fx = static_cast<float>(x) * static_cast<float>(period) / kTilingNoiseSize;
                    const float fy = static_cast<float>(y) * static_cast<float>(period) / kTilingNoiseSize;
                    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                    const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
                    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
                    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
                    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
                    sum += (top + (bottom - top) * sy) * weight;
                    total += weight;
                    weight *= 0.5f;
                }
                out[static_cast<std::size_t>(y * kTilingNoiseSize + x)] =
                    static_cast<std::uint8_t>(sum / total * 255.0f);
            }
        }
        return out;
    }();
    return pixels;
}

float WaterPass::lineOffset(int i) {
    if (i <= kFineCells) return kFineCell * static_cast<float>(i);
    float offset = kFineCell * static_cast<float>(kFineCells);
    float cell = kFineCell;
    for (int k = kFineCells; k < i; ++k) {
        cell *= kGrowth;
        offset += cell;
    }
    return offset;
}

bool WaterPass::buildVariant(int variant, std::string* error) {
    Variant& v = variants_[variant];
    const std::string defines = std::string((variant & kLampBit) ? "#define LAMP 1\n" : "#define LAMP 0\n") +
                                ((variant & kClearBit) ? "#define FOAM 0\n" : "#define FOAM 1\n");
    v.program = buildProgram(gl_, shaders::kWaterVertex, shaders::kWaterFragment, error, defines);
    if (!v.program) return false;
    v.lighting.locate(v.program);
    auto at = [&v](const char* name) { return glGetUniformLocation(v.program, name); };
    v.uniforms = {at("uViewProj"),    at("uWaterLevel"), at("uCenter"),    at("uFoamOrigin"), at("uBodyDeep"),
                  at("uBodyShallow"), at("uSkyLow"),     at("uSkyHigh"),   at("uGlitter"),    at("uFoamColor"),
                  at("uFogLinear"),   at("uLampWater"),  at("uLampLinear")};
    glUseProgram(v.program);
    glUniform1i(at("uFoam"), 1);
    glUniform1i(at("uWaveMap"), 2);
    glUseProgram(0);
    return true;
}

void WaterPass::buildAllPrograms() {
    std::string error;
    for (int variant = 1; variant < 4; ++variant) {
        if (!variants_[variant].program) buildVariant(variant, &error);
    }
    waveMap_.buildProgram(gl_, &error);
}

bool WaterPass::buildNextProgram() {
    std::string error;
    while (nextProgram_ < 4) {
        const int variant = nextProgram_++;
        if (variants_[variant].program) continue;
        buildVariant(variant, &error);  // one that fails is tried again when a frame needs it
        return true;
    }
    if (nextProgram_++ == 4) {
        waveMap_.buildProgram(gl_, &error);
        return true;
    }
    return false;
}

bool WaterPass::init(std::string* error) {
    if (!buildVariant(0, error) || !waveMap_.init(gl_, error)) return false;
    foam_ = gl_.texture();
    glBindTexture(GL_TEXTURE_2D, foam_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, WakeFoamMap::kTexels, WakeFoamMap::kTexels, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 foamMap_.texels());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    foamMap_.setGrain(tilingNoise().data(), kTilingNoiseSize);  // on the CPU: the foam is painted there

    const int side = kLines;
    std::array<float, kLines>& lines = lines_;
    for (int i = 0; i < side; ++i) {
        const int fromCenter = i - kHalfCells;
        lines[static_cast<std::size_t>(i)] =
            std::copysign(lineOffset(std::abs(fromCenter)), static_cast<float>(fromCenter));
    }
    // Row by row, each a strip of quads; two repeated vertices join a row to the next with
    // triangles of no area, and keep every row's winding the same.
    std::vector<glm::vec2> vertices;
    vertices.reserve(static_cast<std::size_t>((side - 1) * (2 * side + 2)));
    for (int z = 0; z + 1 < side; ++z) {
        const float z0 = lines[static_cast<std::size_t>(z)], z1 = lines[static_cast<std::size_t>(z + 1)];
        if (z > 0) vertices.push_back({lines[0], z0});
        for (int x = 0; x < side; ++x) {
            vertices.push_back({lines[static_cast<std::size_t>(x)], z0});
            vertices.push_back({lines[static_cast<std::size_t>(x)], z1});
        }
        if (z + 2 < side) vertices.push_back({lines[static_cast<std::size_t>(side - 1)], z1});
    }
    vertexCount_ = static_cast<GLsizei>(vertices.size());
    vao_ = gl_.vertexArray();
    vertexBuffer_ = gl_.buffer();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(glm::vec2)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glBindVertexArray(0);
    return true;
}

void WaterPass::setColours(const Uniforms& uniforms, const Lighting& l) {
    auto linear = [](glm::vec3 srgb) { return srgb * srgb; };  // the shaders' gamma 2
    auto set = [](GLint location, glm::vec3 v) { glUniform3fv(location, 1, glm::value_ptr(v)); };
    const glm::vec3 sun = linear(l.sunColor);
    const glm::vec3 light = linear(l.skyAmbient) + sun * std::max(l.sunDirection.y, 0.0f) * 0.6f;
    set(uniforms.bodyDeep, linear(l.waterDeep) * light);
    set(uniforms.bodyShallow, linear(l.waterShallow) * light);
    // Without a sky (the cave) the water mirrors a dim ambient, and the sun's glint is faint.
    set(uniforms.skyLow, l.drawSky ? linear(l.skyHorizon) : linear(l.skyAmbient) * 0.25f);
    set(uniforms.skyHigh, l.drawSky ? linear(l.skyZenith) : linear(l.skyAmbient) * 0.25f);
    set(uniforms.glitter, sun * (l.drawSky ? 1.0f : 0.2f));
    set(uniforms.foamColor, light * 0.95f);
    set(uniforms.fog, linear(l.fogColor));
    set(uniforms.lampWater, linear(l.waterShallow) * 2.0f);
    set(uniforms.lamp, linear(l.lampColor));
}

void WaterPass::prepare(const FrameView& view, GLuint framebuffer) {
    waveMap_.draw(waterWaves(view.waveSeconds), framebuffer);
}

void WaterPass::setFrame(const Variant& v, const FrameView& view, glm::vec2 center) const {
    const Uniforms& uniforms = v.uniforms;
    glUseProgram(v.program);
    v.lighting.set(view);
    glUniformMatrix4fv(uniforms.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform1f(uniforms.waterLevel, view.waterLevel);
    setColours(uniforms, view.lighting);
    glUniform2f(uniforms.center, center.x, center.y);
    glUniform2f(uniforms.foamOrigin, foamMap_.origin().x, foamMap_.origin().y);
}

// Row z of the strip (the cells between grid lines z and z + 1) starts at vertex z * (2 * kLines
// + 2), an even index, with its two vertices per line; rows are joined by two repeated
// vertices. Every strip cut from it starts at an even index too, so its triangles keep their
// winding. Each row's wake cells are those its own band of the map reaches.
bool WaterPass::splitAroundWakes(glm::vec2 center) {
    auto lineBelow = [this](float offset) {  // the last line at or before offset, else 0
        int i = 0;
        while (i + 1 < kLines && lines_[static_cast<std::size_t>(i + 1)] <= offset) ++i;
        return i;
    };
    auto lineAbove = [this](float offset) {  // the first line at or after offset, else the last
        int i = kLines - 1;
        while (i > 0 && lines_[static_cast<std::size_t>(i - 1)] >= offset) --i;
        return i;
    };
    wakeStrips_.size = clearStrips_.size = 0;
    glm::vec2 lo, hi;
    if (!foamMap_.paintedArea(lo, hi)) return false;
    const int z0 = lineBelow(lo.y - center.y), z1 = lineAbove(hi.y - center.y);
    const GLint row = 2 * kLines + 2;
    // The clear cells between two rows' wake cells follow each other in the strip (the end of
    // one row, the join, the start of the next): one strip from the end of a row's wake cells
    // to the start of the next row's.
    GLint clearFrom = 0;
    for (int z = z0; z < z1; ++z) {
        float xLo = 0.0f, xHi = 0.0f;
        const float zLo = center.y + lines_[static_cast<std::size_t>(z)];
        const float zHi = center.y + lines_[static_cast<std::size_t>(z + 1)];
        if (!foamMap_.paintedSpan(zLo, zHi, xLo, xHi)) continue;
        const int x0 = lineBelow(xLo - center.x), x1 = lineAbove(xHi - center.x);
        if (x1 <= x0) continue;
        const GLint wakeFirst = z * row + 2 * x0, wakeLast = z * row + 2 * x1 + 1;
        if (wakeFirst > clearFrom) clearStrips_.add(clearFrom, wakeFirst + 2 - clearFrom);
        wakeStrips_.add(wakeFirst, wakeLast + 1 - wakeFirst);
        clearFrom = wakeLast - 1;
    }
    if (wakeStrips_.size == 0) return false;
    if (clearFrom + 2 < vertexCount_) clearStrips_.add(clearFrom, vertexCount_ - clearFrom);
    return true;
}

int WaterPass::draw(const FrameView& view, const WakeTrails& wakes, bool byCells) {
    std::string error;
    const bool lamp = view.lighting.lampRange > 1.5f && (variants_[kLampBit].program || buildVariant(kLampBit, &error));
    const int wakeVariant = lamp ? kLampBit : 0;
    const int clearVariant = wakeVariant | kClearBit;

    // Snapping the centre to whole cells keeps the fog and fades from swimming as the camera moves.
    const glm::vec2 center =
        glm::round(glm::vec2(view.cameraPosition.x, view.cameraPosition.z) / kFineCell) * kFineCell;

    const int wakeCount = wakes.pack(wake_.data(), static_cast<int>(wake_.size()));
    const int boats = wakes.packBoats(boats_.data(), static_cast<int>(boats_.size()));
    foamMap_.paint(wake_.data(), wakeCount, boats_.data(), boats, WakeTrails::kLifetime, view.waveSeconds);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, waveMap_.texture());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, foam_);
    // An empty map is uploaded once, when the last wake and boat are gone.
    if (!foamMap_.empty() || foamUploaded_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, WakeFoamMap::kTexels, WakeFoamMap::kTexels, GL_RGBA, GL_UNSIGNED_BYTE,
                        foamMap_.texels());
        foamUploaded_ = !foamMap_.empty();
    }

    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    int calls = 1;
    if (!variants_[clearVariant].program || !byCells) {  // until the rest is built: the map everywhere
        setFrame(variants_[wakeVariant], view, center);
        gl_.draws().drawing();
        glDrawArrays(GL_TRIANGLE_STRIP, 0, vertexCount_);
    } else if (!splitAroundWakes(center)) {
        setFrame(variants_[clearVariant], view, center);
        gl_.draws().drawing();
        glDrawArrays(GL_TRIANGLE_STRIP, 0, vertexCount_);
    } else {
        setFrame(variants_[wakeVariant], view, center);
        gl_.draws().drawing();
        glMultiDrawArrays(GL_TRIANGLE_STRIP, wakeStrips_.first.data(), wakeStrips_.count.data(), wakeStrips_.size);
        setFrame(variants_[clearVariant], view, center);
        gl_.draws().drawing();
        glMultiDrawArrays(GL_TRIANGLE_STRIP, clearStrips_.first.data(), clearStrips_.count.data(), clearStrips_.size);
        calls = 2;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return calls;
}

}  // namespace frontend
