// A ghost track comes back from its bytes as it was recorded, and any damage to the bytes is
// noticed instead of played.
#include "game/race/GhostTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace game {
namespace {

// Makes 500 poses 0.02 s apart, with t running from 0 to 9.98. The first two values give a sine
// and a straight line, and the third climbs from -3.5 towards 3.5 and jumps back once, so it
// passes beyond pi on both sides.
GhostTrack sampleTrack() {
    GhostTrack track;
    track.vehicle = 2;
    track.height = 0.25f;
    for (int i = 0; i < 500; ++i) {
        const float t = static_cast<float>(i) * 0.02f;
        track.add({100.0f + 17.0f * std::sin(t), -300.0f + 9.5f * t, std::fmod(t * 1.3f, 7.0f) - 3.5f});
    }
    return track;
}

float angleBetween(float a, float b) {
    const float d = std::remainder(a - b, 2.0f * std::numbers::pi_v<float>);
    return std::abs(d);
}

TEST(GhostTrack, ComesBackWithExactPositionsAndHeadingsWithinATenthOfADegree) {
    const GhostTrack track = sampleTrack();
    const std::vector<std::uint8_t> bytes = track.encode();
    // 5020 bytes for 500 poses: 10 for each pose and 20 that do not depend on their number. A
    // change of the layout has to change this sum as well.
    EXPECT_EQ(bytes.size(), 16u + 500u * 10u + 4u);
    std::string why;
    const std::optional<GhostTrack> back = GhostTrack::decode(bytes, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->vehicle, 2);
    EXPECT_EQ(back->height, 0.25f);
    ASSERT_EQ(back->poses().size(), track.poses().size());
    for (std::size_t i = 0; i < track.poses().size(); ++i) {
        EXPECT_EQ(back->poses()[i].x, track.poses()[i].x);
        EXPECT_EQ(back->poses()[i].z, track.poses()[i].z);
        // 0.0017 radians is about 0.097 degrees. Headings may lose precision in the bytes, whereas
        // the positions above must match exactly.
        EXPECT_LT(angleBetween(back->poses()[i].heading, track.poses()[i].heading), 0.0017f) << i;
    }
}

TEST(GhostTrack, DamagedBytesAreRefusedWithAReason) {
    const std::vector<std::uint8_t> good = sampleTrack().encode();
    const struct {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"cut short", [](auto& b) { b.resize(b.size() - 7); }},
        {"one byte changed", [](auto& b) { b[100] ^= 0x10; }},
        {"another format", [](auto& b) { b[3] = '9'; }},
        {"step count too large", [](auto& b) { b[14] = 0xff; }},
    };
    for (const auto& c : cases) {
        // Each case damages its own copy, so the kinds of damage never add up and a refusal
        // belongs to the one named.
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        std::string why;
        EXPECT_FALSE(GhostTrack::decode(bytes, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST(GhostTrack, StopsTakingPosesWhenFull) {
    GhostTrack track;
    // The limit itself is still accepted; the next add returns false and leaves the stored poses
    // as they were.
    for (std::size_t i = 0; i < GhostTrack::kMaxPoses; ++i) ASSERT_TRUE(track.add({}));
    EXPECT_FALSE(track.add({}));
    EXPECT_EQ(track.poses().size(), GhostTrack::kMaxPoses);
}

}  // namespace
}  // namespace game
