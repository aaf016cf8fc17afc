/*
 * Converts a recorded path to a byte block and back. encode() writes a header, fixed-size poses
 * and a checksum over all the bytes before it; decode() checks size, marker, count, checksum and
 * value ranges in that order, and returns a track only if every check passes. Both sides share the
 * size constants and the byte helpers, so a change of layout must be made in both.
 */
#include "game/race/GhostTrack.h"

#include <bit>
#include <cmath>
#include <numbers>

namespace game {
namespace {

constexpr std::uint8_t kMagic[4] = {'J', 'S', 'G', '1'};
constexpr std::size_t kHeaderBytes = 4 + 4 + 4 + 4;  // magic, vehicle, height, pose count
// x and z as 32-bit floats and the heading in 16 bits: 10 bytes a pose.
constexpr std::size_t kPoseBytes = 4 + 4 + 2;
constexpr std::size_t kChecksumBytes = 4;
constexpr double kTurn = 2.0 * std::numbers::pi;

// Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void putU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
std::uint32_t getU32(const std::uint8_t* in) {
    // Each byte is widened to unsigned before its shift; as an int, a high byte of 0x80 or more
    // would reach the sign bit.
    return static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
           static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
}
std::uint16_t getU16(const std::uint8_t* in) { return static_cast<std::uint16_t>(in[0] | in[1] << 8); }

// FNV-1a: enough to tell a track that was cut short or changed by hand from a whole one.
std::uint32_t checksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t hash = 2166136261u;
    for (std::uint8_t byte : bytes) hash = (hash ^ byte) * 16777619u;
    return hash;
}

std::uint16_t packHeading(float radians) {
    double turns = static_cast<double>(radians) / kTurn;
    // Wraps negative angles as well: -pi/2 is -0.25 turns, becomes 0.75 and is stored as 49152.
    turns -= std::floor(turns);
    // Just under a full turn can round to 65536, which the mask brings back to 0.
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(std::lround(turns * 65536.0)) & 0xffffu);
}
// Gives 0 up to a full turn, so -pi/2 comes back as 3pi/2, the same direction.
float unpackHeading(std::uint16_t packed) { return static_cast<float>(packed / 65536.0 * kTurn); }

}  // namespace

// A full track refuses further poses and keeps those it has.
bool GhostTrack::add(const GhostPose& pose) {
    if (poses_.size() >= kMaxPoses) return false;
    poses_.push_back(pose);
    return true;
}

std::vector<std::uint8_t> GhostTrack::encode() const {
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + poses_.size() * kPoseBytes + kChecksumBytes);
    for (std::uint8_t byte : kMagic) out.push_back(byte);
    putU32(out, static_cast<std::uint32_t>(vehicle));
    putU32(out, std::bit_cast<std::uint32_t>(height));
    putU32(out, static_cast<std::uint32_t>(poses_.size()));
    for (const GhostPose& pose : poses_) {
        putU32(out, std::bit_cast<std::uint32_t>(pose.x));
        putU32(out, std::bit_cast<std::uint32_t>(pose.z));
        putU16(out, packHeading(pose.heading));
    }
    // The checksum is computed before putU32() appends, so it does not cover itself.
    putU32(out, checksum(out));
    return out;
}

std::optional<GhostTrack> GhostTrack::decode(std::span<const std::uint8_t> bytes, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return std::nullopt;
    };
    // The size test comes first, so the marker and header reads below stay inside the data.
    if (bytes.size() < kHeaderBytes + kChecksumBytes ||
        !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) {
        return fail("not a ghost track");
    }
    const std::uint32_t count = getU32(bytes.data() + 12);
    // The length must match exactly: 2 poses need 16 + 20 + 4 = 40 bytes. A count of 0 is accepted
    // and gives an empty track.
    if (count > kMaxPoses || bytes.size() != kHeaderBytes + count * kPoseBytes + kChecksumBytes) {
        return fail("its length does not match its step count");
    }
    const std::size_t body = bytes.size() - kChecksumBytes;
    if (checksum(bytes.first(body)) != getU32(bytes.data() + body)) return fail("its checksum does not match");
    GhostTrack track;
    track.vehicle = static_cast<int>(getU32(bytes.data() + 4));
    track.height = std::bit_cast<float>(getU32(bytes.data() + 8));
    // A stored vehicle above the int range turns negative in the cast, hence the test below 0.
    if (track.vehicle < 0 || track.vehicle > 2 || !std::isfinite(track.height))
        return fail("its header is out of range");
    track.poses_.reserve(count);
    const std::uint8_t* in = bytes.data() + kHeaderBytes;
    for (std::uint32_t i = 0; i < count; ++i, in += kPoseBytes) {
        GhostPose pose{std::bit_cast<float>(getU32(in)), std::bit_cast<float>(getU32(in + 4)),
                       unpackHeading(getU16(in + 8))};
        // A matching checksum does not rule out NaN or infinity, so each position is tested before
        // it is kept.
        if (!std::isfinite(pose.x) || !std::isfinite(pose.z)) return fail("a step lies outside the world");
        track.poses_.push_back(pose);
    }
    return track;
}

}  // namespace game
