#pragma once
// The path of one run: where the jet ski stood and which way it pointed at every physics step,
// and how it is packed beside a best time. Ten bytes a step: the ground position as two floats
// and the heading in 1/65536 turns; the height is the same for the whole run.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game {

struct GhostPose {
    float x = 0.0f;
    float z = 0.0f;
    float heading = 0.0f;  // radians about the up axis, 0 along +z
};

class GhostTrack {
public:
    // Ten minutes of physics steps; a longer run keeps its first ten minutes.
    static constexpr std::size_t kMaxPoses = 30000;

    int vehicle = 0;      // which jet ski drove it
    float height = 0.0f;  // the hull's height on the water

    void reserve(std::size_t poses) { poses_.reserve(poses < kMaxPoses ? poses : kMaxPoses); }
    void clear() { poses_.clear(); }
    // Adds a pose; false once the track is full.
    bool add(const GhostPose& pose);
    const std::vector<GhostPose>& poses() const { return poses_; }

    std::vector<std::uint8_t> encode() const;
    // Null for bytes that are not a whole, unchanged track, with the reason in *why.
    static std::optional<GhostTrack> decode(std::span<const std::uint8_t> bytes, std::string* why);

private:
    std::vector<GhostPose> poses_;
};

}  // namespace game
