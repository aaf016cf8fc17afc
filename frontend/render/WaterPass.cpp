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
        // Lattice cells across the texture for each octave. Each count divides 256, so a whole
        // number of cells fits and the last one can join the first.
        constexpr int kPeriods[3] = {8, 16, 32};
        // Each octave's lattice once, rather than hashing four corners for every pixel.
        std::vector<float> lattices[3];
        for (int o = 0; o < 3; ++o) {
            const int period = kPeriods[o];
            lattices[o].resize(static_cast<std::size_t>(period * period));
            for (int y = 0; y < period; ++y) {
                for (int x = 0; x < period; ++x) {
                    // Unsigned arithmetic wraps on overflow, which the hash relies on. Mixing in
                    // the period gives each octave its own values at the same x and y.
                    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                                      static_cast<std::uint32_t>(y) * 668265263u + static_cast<std::uint32_t>(period);
                    h = (h ^ (h >> 13)) * 1274126177u;
                    // Keeps 16 bits of the hash and scales them to 0..1, both ends included.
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
                    // The modulo makes the noise tile: with period 8, the right-hand neighbour of
                    // column 7 is column 8, which reads column 0.
                    auto at = [&](int lx, int ly) {
                        return lattices[o][static_cast<std::size_t>((ly % period) * period + lx % period)];
                    };
                    // Pixel position in lattice cells: with period 8, x = 100 gives 3.125, so the
                    // pixel lies between columns 3 and 4, an eighth of the way across.
                    const float fx = static_cast<float>(x) * static_cast<float>(period) / kTilingNoiseSize;
                    const float fy = static_cast<float>(y) * static_cast<float>(period) / kTilingNoiseSize;
                    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                    const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
                    // Smoothstep weights: their slope is zero at both ends of a cell, so no
                    // creases show along the lattice lines.
                    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
                    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
                    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
                    sum += (top + (bottom - top) * sy) * weight;
                    total += weight;
                    weight *= 0.5f;
                }
                // The weights 0.5, 0.25 and 0.125 add up to 0.875; dividing by that total brings
                // the sum back to 0..1, so the byte cannot overflow.
                out[static_cast<std::size_t>(y * kTilingNoiseSize + x)] =
                    static_cast<std::uint8_t>(sum / total * 255.0f);
            }
        }
        return out;
    }();
    return pixels;
}

float WaterPass::lineOffset(int i) {
    if (i <= kFineRings) return kFineCell * static_cast<float>(i);
    float offset = kFineCell * static_cast<float>(kFineRings);
    float cell = kFineCell;
    for (int k = kFineRings; k < i; ++k) {
        cell *= kGrowth;
        offset += cell;
    }
    return offset;
}

// Clockwise seen from above (+x right, +z up), from the top left corner, the way the meshes'
// front faces wind; kAround is the top left corner again.
glm::vec2 WaterPass::aroundRing(int i) {
    const int side = i / kSideCells % 4;
    const float t = 2.0f * static_cast<float>(i % kSideCells) / static_cast<float>(kSideCells) - 1.0f;
    switch (side) {
        case 0:
            return {t, 1.0f};
        case 1:
            return {1.0f, -t};
        case 2:
            return {-t, -1.0f};
        default:
            return {-1.0f, t};
    }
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
}

bool WaterPass::buildNextProgram() {
    std::string error;
    while (nextProgram_ < 4) {
        const int variant = nextProgram_++;
        if (variants_[variant].program) continue;
        buildVariant(variant, &error);  // one that fails is tried again when a frame needs it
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

    for (int i = 0; i <= kRings; ++i) radii_[static_cast<std::size_t>(i)] = lineOffset(i);
    // Ring by ring from the centre out, each a strip of cells around it; two repeated vertices
    // join a ring to the next with triangles of no area, and keep every ring's winding the same.
    std::vector<glm::vec2> vertices;
    vertices.reserve(static_cast<std::size_t>(kRings * kRingVertices));
    for (int ring = 0; ring < kRings; ++ring) {
        const float inner = radii_[static_cast<std::size_t>(ring)], outer = radii_[static_cast<std::size_t>(ring + 1)];
        if (ring > 0) vertices.push_back(aroundRing(0) * inner);
        for (int i = 0; i <= kAround; ++i) {
            vertices.push_back(aroundRing(i) * inner);
            vertices.push_back(aroundRing(i) * outer);
        }
        if (ring + 1 < kRings) vertices.push_back(aroundRing(kAround) * outer);
    }
    vertexCount_ = static_cast<GLsizei>(vertices.size());
    vao_ = gl_.fixedPoints(glm::value_ptr(vertices[0]), vertices.size(), 2);
    return true;
}

// Writes to whichever program is bound, so the caller must bind the one these locations came from.
void WaterPass::setColours(const Uniforms& uniforms, const Lighting& l) {
    auto linear = [](glm::vec3 srgb) { return srgb * srgb; };  // the shaders' gamma 2
    auto set = [](GLint location, glm::vec3 v) { glUniform3fv(location, 1, glm::value_ptr(v)); };
    const glm::vec3 sun = linear(l.sunColor);
    // Light falling on a level surface: the sun counts by its height, and below the horizon it
    // adds nothing. With sunDirection.y at 0.5, 0.3 of the sun's colour is added to the ambient.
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

void WaterPass::prepare(const FrameView& view, GLuint /*framebuffer*/) { waveMap_.paint(waterWaves(view.waveSeconds)); }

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

// Ring k of the strip starts at vertex k * kRingVertices, an even index, with its two vertices
// (inner, outer) per point around it; rings are joined by two repeated vertices. Every strip cut
// from it starts at an even index too, so its triangles keep their winding. A cell of a ring
// is drawn with the wake's map where its bounds overlap the band of the map its rows reach.
bool WaterPass::splitAroundWakes(glm::vec2 center) {
    wakeStrips_.size = clearStrips_.size = 0;
    glm::vec2 lo, hi;
    if (!foamMap_.paintedArea(lo, hi)) return false;
    lo -= center;
    hi -= center;
    // The clear cells between two runs of wake cells follow each other in the strip: one strip
    // from the end of a run to the start of the next, across rings too.
    GLint clearFrom = 0;
    for (int ring = 0; ring < kRings && radii_[static_cast<std::size_t>(ring)] <= std::max({-lo.x, -lo.y, hi.x, hi.y});
         ++ring) {
        const float inner = radii_[static_cast<std::size_t>(ring)], outer = radii_[static_cast<std::size_t>(ring + 1)];
        auto reaches = [&](int cell) {
            const glm::vec2 a = aroundRing(cell), b = aroundRing(cell + 1);
            const glm::vec2 cellLo = glm::min(glm::min(a, b) * inner, glm::min(a, b) * outer);
            const glm::vec2 cellHi = glm::max(glm::max(a, b) * inner, glm::max(a, b) * outer);
            if (cellHi.x <= lo.x || cellLo.x >= hi.x || cellHi.y <= lo.y || cellLo.y >= hi.y) return false;
            float xLo = 0.0f, xHi = 0.0f;
            return foamMap_.paintedSpan(center.y + cellLo.y, center.y + cellHi.y, xLo, xHi) &&
                   xLo - center.x < cellHi.x && xHi - center.x > cellLo.x;
        };
        const GLint first = ring * kRingVertices;
        for (int cell = 0; cell < kAround;) {
            if (!reaches(cell)) {
                ++cell;
                continue;
            }
            const int runFirst = cell;
            while (cell < kAround && reaches(cell)) ++cell;
            const GLint wakeFirst = first + 2 * runFirst, wakeLast = first + 2 * cell + 1;
            if (wakeFirst > clearFrom) clearStrips_.add(clearFrom, wakeFirst + 2 - clearFrom);
            wakeStrips_.add(wakeFirst, wakeLast + 1 - wakeFirst);
            clearFrom = wakeLast - 1;
        }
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
    waveMap_.bindAndUpload();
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
