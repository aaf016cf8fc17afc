#pragma once
// Remembers where each jet ski has been over the last seconds, so the water can draw a
// spreading wake behind it. Pure CPU, fixed storage: tracking allocates nothing.
#include <array>
#include <glm/glm.hpp>

namespace frontend {

class WakeTrails {
public:
    static constexpr int kMaxBoats = 3;
    static constexpr int kPointsPerBoat = 32;
    static constexpr float kSampleSeconds = 0.1f;
    static constexpr float kLifetime = kSampleSeconds * (kPointsPerBoat - 1);
    static constexpr float kFullSpeed = 14.0f;  // m/s at which the wake is at full strength
    static constexpr float kTeleport = 30.0f;   // a jump this far starts a new trail

    void clear();
    // Frame bracket: boats not tracked between the two calls are let go.
    void beginFrame(double sceneSeconds);
    void track(const void* boat, glm::vec3 position, glm::vec3 forward);
    void endFrame();

    // Live points as (x, z, age in seconds, strength 0..1), newest first per boat.
    int pack(glm::vec4* out, int capacity) const;
    // Tracked boats as (x, z, heading x, heading z), for their shadow on the water.
    int packBoats(glm::vec4* out, int capacity) const;

private:
    struct Sample {
        glm::vec2 position{0.0f};
        double time = 0.0;
        float strength = 0.0f;
    };
    struct Boat {
        const void* id = nullptr;
        bool seen = false;
        glm::vec2 head{0.0f};
        glm::vec2 heading{0.0f, 1.0f};
        float headStrength = 0.0f;
        std::array<Sample, kPointsPerBoat> samples{};
        int count = 0;  // samples held, newest at index 0
    };
    Boat* slotFor(const void* boat);

    std::array<Boat, kMaxBoats> boats_{};
    double now_ = 0.0;
};

}  // namespace frontend
