#pragma once
// What SDL's disk audio driver wrote (signed 16-bit stereo at 44.1 kHz, the format the game
// opens), measured one second at a time: how loud, how high the peaks, how many samples sit
// at full scale.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace frontend::testing {

struct SecondOfAudio {
    double rms = 0.0;   // of full scale
    double peak = 0.0;  // of full scale
    int clipped = 0;    // samples at full scale
};

// Every whole second of the file; the last part of a second is left out.
inline std::vector<SecondOfAudio> secondsOfAudio(const std::filesystem::path& raw, int rate = 44100, int channels = 2) {
    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t samples = bytes.size() / sizeof(std::int16_t);
    const auto perSecond = static_cast<std::size_t>(rate) * static_cast<std::size_t>(channels);
    std::vector<SecondOfAudio> out;
    for (std::size_t start = 0; start + perSecond <= samples; start += perSecond) {
        SecondOfAudio second;
        double sum = 0.0;
        for (std::size_t i = start; i < start + perSecond; ++i) {
            const auto low = static_cast<unsigned char>(bytes[2 * i]);
            const auto high = static_cast<unsigned char>(bytes[2 * i + 1]);
            const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
            const double s = value / 32768.0;
            sum += s * s;
            second.peak = std::max(second.peak, std::abs(s));
            second.clipped += value == 32767 || value == -32768;
        }
        second.rms = std::sqrt(sum / static_cast<double>(perSecond));
        out.push_back(second);
    }
    return out;
}

inline std::string audioReport(const std::string& title, const std::vector<SecondOfAudio>& seconds) {
    std::string out = title + "\n  second     rms    peak  clipped\n";
    char line[64];
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        std::snprintf(line, sizeof line, "  %6zu  %.4f  %.4f  %7d\n", i, seconds[i].rms, seconds[i].peak,
                      seconds[i].clipped);
        out += line;
    }
    return out;
}

}  // namespace frontend::testing
