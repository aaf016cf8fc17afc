/*
 * Checks synthesized clips and the engine hum purely as sample data. The clip tests call
 * synthesizeClip and measure length, loudness, peak and edge samples. The hum tests set a target
 * on an EngineHum, render it through renderHum and read the pitch back by counting zero crossings.
 * The hum carries its state from one render to the next, so steady sound is measured only after a
 * stretch has been rendered and thrown away.
 */
#include "frontend/desktop/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "frontend/desktop/EngineHum.h"
#include "frontend/desktop/SoundMixer.h"

namespace frontend {
namespace {

// Root mean square with 32768 as full scale: samples all at 16384 or -16384 give 0.5. The sum is a
// double because two squares of -32768 would already overflow an int. Empty input gives 0, which
// fails an audibility check instead of dividing by zero.
double rms(const std::vector<std::int16_t>& pcm) {
    double sum = 0.0;
    for (std::int16_t s : pcm) sum += static_cast<double>(s) * s;
    return pcm.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(pcm.size())) / 32768.0;
}

TEST(SoundSynth, EveryClipIsAudibleShortAndClickFree) {
    struct Case {
        std::string_view clip;
        float shortest;
        float longest;
    };
    const Case cases[] = {{"click", 0.02f, 0.15f}, {"checkpoint", 0.3f, 1.2f}, {"coin", 0.1f, 0.6f},
                          {"hit", 0.15f, 0.8f},    {"splash", 0.3f, 1.5f},     {"complete", 0.8f, 3.0f},
                          {"fail", 0.6f, 2.5f},    {"purchase", 0.5f, 1.5f},   {"warning", 0.2f, 0.6f}};
    // Only the counts are compared, so a clip added to kAll without a row here stops the test.
    ASSERT_EQ(std::size(cases), clips::kAll.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip));
        const std::vector<std::int16_t> pcm = synthesizeClip(c.clip);
        const float seconds = static_cast<float>(pcm.size()) / kSynthRate;
        EXPECT_GE(seconds, c.shortest);
        EXPECT_LE(seconds, c.longest);
        EXPECT_GT(rms(pcm), 0.02);  // clearly audible
        int peak = 0;
        // Widened to int first, so -32768 counts as 32768 and fails the headroom check too.
        for (std::int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32767);  // headroom: no clipping
        // Starting or stopping on a large sample is heard as a click.
        ASSERT_FALSE(pcm.empty());
        EXPECT_LT(std::abs(pcm.front()), 2000);
        EXPECT_LT(std::abs(pcm.back()), 2000);
    }
    EXPECT_TRUE(synthesizeClip("no such clip").empty());
}

TEST(SoundSynth, ClipsSoundDifferent) {
    for (std::size_t i = 0; i < clips::kAll.size(); ++i) {
        // Starting at i + 1 compares each pair once: nine clips make 36 pairs.
        for (std::size_t j = i + 1; j < clips::kAll.size(); ++j) {
            EXPECT_NE(synthesizeClip(clips::kAll[i]), synthesizeClip(clips::kAll[j]))
                << clips::kAll[i] << " vs " << clips::kAll[j];
        }
    }
}

// Upward zero crossings of the first channel, per second.
double crossingsPerSecond(const std::vector<std::int16_t>& stereo, int rate) {
    int crossings = 0;
    // Samples are interleaved, so i - 2 is the same channel one frame earlier. A wave that rises
    // through zero once per cycle counts once per cycle.
    for (std::size_t i = 2; i < stereo.size(); i += 2) crossings += stereo[i - 2] < 0 && stereo[i] >= 0;
    // Half the values are frames: 96000 values at 48000 Hz last one second, so 50 crossings mean
    // 50 Hz. The input must not be empty.
    return crossings * static_cast<double>(rate) / static_cast<double>(stereo.size() / 2);
}

// The hum as the mixer places it, in 16-bit stereo.
std::vector<std::int16_t> renderHum(EngineHum& hum, float seconds, int rate) {
    std::vector<float> mono(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    hum.render(mono.data(), static_cast<int>(mono.size()), rate);
    std::vector<std::int16_t> out;
    for (float s : mono)
        out.insert(out.end(), 2, static_cast<std::int16_t>(std::lround(s * SoundMixer::kHumLevel * 32767.0f)));
    return out;
}

TEST(EngineHum, PitchAndLoudnessFollowTheSpeed) {
    constexpr int kRate = 48000;
    EXPECT_EQ(EngineHum::pitchForSpeed(0.0f), EngineHum::kIdleHz);
    EXPECT_EQ(EngineHum::pitchForSpeed(1000.0f), EngineHum::kTopHz);
    EXPECT_EQ(EngineHum::pitchForSpeed(-10.0f), EngineHum::pitchForSpeed(10.0f));  // reversing
    for (float v = 0.0f; v < EngineHum::kTopSpeed; v += 1.0f) {
        EXPECT_LT(EngineHum::pitchForSpeed(v), EngineHum::pitchForSpeed(v + 1.0f)) << v;
    }

    EngineHum hum;
    hum.setTarget(0.0f, 1.0f);
    renderHum(hum, 0.5f, kRate);  // settle
    const auto idle = renderHum(hum, 1.0f, kRate);
    hum.setTarget(EngineHum::kTopSpeed, 1.0f);
    // Discards the glide up from idle, which would otherwise pull the measured pitch down.
    renderHum(hum, 0.5f, kRate);
    const auto fast = renderHum(hum, 1.0f, kRate);
    EXPECT_NEAR(crossingsPerSecond(idle, kRate), EngineHum::kIdleHz, 3.0);
    EXPECT_NEAR(crossingsPerSecond(fast, kRate), EngineHum::kTopHz, 6.0);
    EXPECT_GT(rms(fast), rms(idle));
    EXPECT_GT(rms(idle), 0.01);
    for (std::size_t i = 0; i + 1 < fast.size(); i += 2) ASSERT_EQ(fast[i], fast[i + 1]);  // same on both sides

    hum.setTarget(EngineHum::kTopSpeed, 0.0f);  // muted, or no jet ski followed
    renderHum(hum, 0.5f, kRate);
    // 1e-4 of full scale is about three 16-bit steps.
    EXPECT_LT(rms(renderHum(hum, 0.2f, kRate)), 1e-4);
}

TEST(EngineHum, SpeedChangesGlideWithoutJumps) {
    constexpr int kRate = 44100;
    EngineHum hum;
    hum.setTarget(0.0f, 1.0f);
    renderHum(hum, 0.3f, kRate);
    hum.setTarget(EngineHum::kTopSpeed, 1.0f);
    // Nothing is discarded after the new target, so this captures the change itself.
    const auto glide = renderHum(hum, 0.3f, kRate);
    int largestStep = 0;
    for (std::size_t i = 2; i < glide.size(); i += 2) {
        largestStep = std::max(largestStep, std::abs(glide[i] - glide[i - 2]));
    }
    EXPECT_LT(largestStep, 600);  // a smooth wave at these pitches moves a few hundred per sample
}

}  // namespace
}  // namespace frontend
