// The wake's foam map: a fresh point paints a white core, an older one a ring at its spread,
// a spent one nothing, and the map follows the newest point without painting its own rim.
#include "frontend/render/WakeFoamMap.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

constexpr float kLifetime = 3.0f;

TEST(WakeFoamMap, PointsPaintCoresAndRingsThatFadeWithAge) {
    WakeFoamMap map;
    const glm::vec2 stern{100.0f, 40.0f};
    map.paint(nullptr, 0, kLifetime);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.foamAt(stern), 0.0f);

    // A fresh point at the stern, and one a second old 12 m behind it (ring at 0.5 + 1.5 m).
    const glm::vec4 points[] = {{stern.x, stern.y, 0.0f, 1.0f}, {stern.x, stern.y - 12.0f, 1.0f, 1.0f}};
    map.paint(points, 2, kLifetime);
    ASSERT_FALSE(map.empty());
    EXPECT_GT(map.foamAt(stern), 0.4f) << "white core behind the stern";
    const glm::vec2 old{stern.x, stern.y - 12.0f};
    EXPECT_GT(map.foamAt(old + glm::vec2(2.0f, 0.0f)), 0.2f) << "the older point's ring";
    EXPECT_LT(map.foamAt(old + glm::vec2(5.0f, 0.0f)), 0.01f) << "nothing beyond the ring";
    EXPECT_GT(map.liftAt(old + glm::vec2(2.0f, 0.0f)), 0.0f);
    EXPECT_EQ(map.foamAt(stern + glm::vec2(WakeFoamMap::kMetres, 0.0f)), 0.0f) << "outside the map";

    const glm::vec4 spent[] = {{stern.x, stern.y, kLifetime, 1.0f}};
    map.paint(spent, 1, kLifetime);
    EXPECT_EQ(map.foamAt(stern), 0.0f);
}

TEST(WakeFoamMap, TheMapsRimStaysClearSoTheWaterBeyondItHasNoFoam) {
    WakeFoamMap map;
    // The second point sits on the map's edge: its foam must stop a texel short of the rim.
    const glm::vec4 points[] = {{0.0f, 0.0f, 0.0f, 1.0f}, {WakeFoamMap::kMetres * 0.5f, 0.0f, 0.0f, 1.0f}};
    map.paint(points, 2, kLifetime);
    const std::uint8_t* texels = map.texels();
    for (int y = 0; y < WakeFoamMap::kTexels; ++y) {
        for (int x : {0, WakeFoamMap::kTexels - 1}) {
            EXPECT_EQ(texels[2 * (y * WakeFoamMap::kTexels + x)], 0) << x << ", " << y;
            EXPECT_EQ(texels[2 * (y * WakeFoamMap::kTexels + x) + 1], 0) << x << ", " << y;
        }
    }
    EXPECT_GT(map.foamAt({0.0f, 0.0f}), 0.4f);
}

}  // namespace
}  // namespace frontend
