// The wake's foam map: a fresh point paints a white core, an older one a ring at its spread,
// a spent one nothing; a boat paints its shade along its heading; the ring's swell reads as a
// slope pointing away from its middle; the map follows the first boat without painting its rim.
#include "frontend/render/WakeFoamMap.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

constexpr float kLifetime = 3.0f;
constexpr std::uint8_t kFlat = 127;  // a slope byte for level water

TEST(WakeFoamMap, PointsPaintCoresAndRingsThatFadeWithAge) {
    WakeFoamMap map;
    EXPECT_EQ(map.texels()[2], kFlat) << "a new map is level water, as the texture starts from it";
    EXPECT_EQ(map.texels()[3], kFlat);
    const glm::vec2 stern{100.0f, 40.0f};
    map.paint(nullptr, 0, nullptr, 0, kLifetime);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.foamAt(stern), 0.0f);

    // A fresh point at the stern, and one a second old 12 m behind it (ring at 0.5 + 1.5 m).
    const glm::vec4 points[] = {{stern.x, stern.y, 0.0f, 1.0f}, {stern.x, stern.y - 12.0f, 1.0f, 1.0f}};
    map.paint(points, 2, nullptr, 0, kLifetime);
    ASSERT_FALSE(map.empty());
    EXPECT_GT(map.foamAt(stern), 0.4f) << "white core behind the stern";
    const glm::vec2 old{stern.x, stern.y - 12.0f};
    EXPECT_GT(map.foamAt(old + glm::vec2(2.0f, 0.0f)), 0.2f) << "the older point's ring";
    EXPECT_LT(map.foamAt(old + glm::vec2(5.0f, 0.0f)), 0.01f) << "nothing beyond the ring";
    EXPECT_GT(map.liftAt(old + glm::vec2(2.0f, 0.0f)), 0.0f);
    EXPECT_EQ(map.foamAt(stern + glm::vec2(WakeFoamMap::kMetres, 0.0f)), 0.0f) << "outside the map";

    const glm::vec4 spent[] = {{stern.x, stern.y, kLifetime, 1.0f}};
    map.paint(spent, 1, nullptr, 0, kLifetime);
    EXPECT_EQ(map.foamAt(stern), 0.0f);
}

TEST(WakeFoamMap, TheMapsRimStaysClearSoTheWaterBeyondItHasNoFoam) {
    WakeFoamMap map;
    // The second point sits on the map's edge: its foam must stop a texel short of the rim.
    const glm::vec4 points[] = {{0.0f, 0.0f, 0.0f, 1.0f}, {WakeFoamMap::kMetres * 0.5f, 0.0f, 0.0f, 1.0f}};
    map.paint(points, 2, nullptr, 0, kLifetime);
    const std::uint8_t* texels = map.texels();
    for (int y = 0; y < WakeFoamMap::kTexels; ++y) {
        for (int x : {0, WakeFoamMap::kTexels - 1}) {
            const std::uint8_t* texel = &texels[4 * (y * WakeFoamMap::kTexels + x)];
            EXPECT_EQ(texel[0], 0) << x << ", " << y;
            EXPECT_EQ(texel[1], 0) << x << ", " << y;
            EXPECT_EQ(texel[2], kFlat) << x << ", " << y;
            EXPECT_EQ(texel[3], kFlat) << x << ", " << y;
        }
    }
    EXPECT_GT(map.foamAt({0.0f, 0.0f}), 0.4f);
}

TEST(WakeFoamMap, ThePaintedAreaHoldsEveryTexelThatIsNotClearWithRoomForTheFilter) {
    WakeFoamMap map;
    glm::vec2 lo, hi;
    EXPECT_FALSE(map.paintedArea(lo, hi)) << "an empty map is clear everywhere";
    const glm::vec4 boats[] = {{20.0f, 30.0f, 0.6f, 0.8f}};
    const glm::vec4 points[] = {{20.0f, 30.0f, 0.0f, 1.0f}, {17.0f, 26.0f, 1.0f, 1.0f}, {14.0f, 22.0f, 2.0f, 1.0f}};
    map.paint(points, 3, boats, 1, kLifetime);
    ASSERT_TRUE(map.paintedArea(lo, hi));
    EXPECT_LT(hi.x - lo.x, WakeFoamMap::kMetres * 0.75f) << "the wake, not the whole map";
    const std::uint8_t* texels = map.texels();
    int painted = 0;
    for (int y = 0; y < WakeFoamMap::kTexels; ++y) {
        for (int x = 0; x < WakeFoamMap::kTexels; ++x) {
            const std::uint8_t* t = &texels[4 * (y * WakeFoamMap::kTexels + x)];
            if (t[0] == 0 && t[1] == 0 && t[2] == kFlat && t[3] == kFlat) continue;
            ++painted;
            // A linear sample up to a texel away reads it: that far around it is inside too.
            const glm::vec2 from = map.origin() + glm::vec2(x - 1, y - 1) * WakeFoamMap::kTexel;
            const glm::vec2 to = map.origin() + glm::vec2(x + 2, y + 2) * WakeFoamMap::kTexel;
            ASSERT_TRUE(from.x >= lo.x && from.y >= lo.y && to.x <= hi.x && to.y <= hi.y) << x << ", " << y;
            // And within the band of rows whose samples can read it, so is its row's span.
            float xLo = 0.0f, xHi = 0.0f;
            ASSERT_TRUE(map.paintedSpan(from.y, to.y, xLo, xHi)) << x << ", " << y;
            ASSERT_TRUE(from.x >= xLo && to.x <= xHi) << x << ", " << y;
        }
    }
    EXPECT_GT(painted, 0);
    // A wake aslant the map: a band across its near end spans less than the whole wake.
    float xLo = 0.0f, xHi = 0.0f;
    ASSERT_TRUE(map.paintedSpan(29.0f, 31.0f, xLo, xHi));
    EXPECT_LT(xHi - xLo, hi.x - lo.x);
    EXPECT_FALSE(map.paintedSpan(hi.y + 1.0f, hi.y + 3.0f, xLo, xHi)) << "beyond the wake";
}

const std::uint8_t* texelAt(const WakeFoamMap& map, glm::vec2 xz) {
    const glm::ivec2 t = glm::ivec2(glm::floor((xz - map.origin()) / WakeFoamMap::kTexel));
    return &map.texels()[4 * (t.y * WakeFoamMap::kTexels + t.x)];
}

TEST(WakeFoamMap, BoatsShadeTheWaterAlongTheirHeadingAndRingsSlopeOutward) {
    WakeFoamMap map;
    // A boat heading +x at (10, 5) with no wake yet, and one point a second old under it.
    const glm::vec2 boat{10.0f, 5.0f};
    const glm::vec4 boats[] = {{boat.x, boat.y, 1.0f, 0.0f}};
    map.paint(nullptr, 0, boats, 1, kLifetime);
    ASSERT_FALSE(map.empty()) << "a boat alone is drawn: its shadow";
    EXPECT_GT(map.shadeAt(boat), 0.9f);
    EXPECT_GT(map.shadeAt(boat + glm::vec2(1.0f, 0.0f)), 0.5f) << "along the hull";
    EXPECT_EQ(map.shadeAt(boat + glm::vec2(0.0f, 1.0f)), 0.0f) << "beside the hull";
    EXPECT_EQ(map.foamAt(boat), 0.0f);

    const glm::vec4 points[] = {{boat.x, boat.y, 1.0f, 1.0f}};
    map.paint(points, 1, boats, 1, kLifetime);
    // The ring rises to its crest 2 m out: inside the crest the surface climbs outward, beyond
    // it falls away (the texels nearest 1.75 m and 2.25 m out), and the shade stays on the boat.
    const std::uint8_t* inside = texelAt(map, boat + glm::vec2(1.6f, 0.0f));
    const std::uint8_t* beyond = texelAt(map, boat + glm::vec2(0.0f, 2.1f));
    EXPECT_GT(inside[2], kFlat + 5) << "climbs along +x toward the crest";
    EXPECT_LT(beyond[3], kFlat - 5) << "falls along +z past the crest";
    EXPECT_GT(map.shadeAt(boat), 0.9f);

    map.paint(nullptr, 0, nullptr, 0, kLifetime);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(texelAt(map, boat)[1], 0) << "nothing left of the shadow once the boat is gone";
    EXPECT_EQ(texelAt(map, boat)[2], kFlat);
}

}  // namespace
}  // namespace frontend
