#pragma once
// Reading back the PNGs the desktop writes, for the screenshot tests. stb_image is compiled
// static into each test file that includes this, so nothing clashes with the front end.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace frontend::testing {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    glm::ivec3 at(glm::vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, width - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, height - 1);
        const auto i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // Distinct colours on a grid of `step` pixels inside the rectangle.
    int distinctColours(glm::vec2 from, glm::vec2 to, int step) const {
        std::vector<int> seen;
        for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); y += step) {
            for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); x += step) {
                const glm::ivec3 c = at({x, y});
                const int packed = (c.r << 16) | (c.g << 8) | c.b;
                if (std::find(seen.begin(), seen.end(), packed) == seen.end()) seen.push_back(packed);
            }
        }
        return static_cast<int>(seen.size());
    }
    // Mean difference per channel (0..255) from another picture of the same size.
    double meanDifference(const Picture& other) const {
        double sum = 0.0;
        for (std::size_t i = 0; i < rgb.size() && i < other.rgb.size(); ++i) sum += std::abs(rgb[i] - other.rgb[i]);
        return rgb.empty() ? 0.0 : sum / static_cast<double>(rgb.size());
    }
};

inline Picture loadPng(const std::string& path) {
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    if (data == nullptr) return picture;
    picture.rgb.assign(data,
                       data + static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3);
    stbi_image_free(data);
    return picture;
}

inline std::string screenshotDir() {
#ifdef JETSKI_SCREENSHOT_DIR
    const std::string dir = JETSKI_SCREENSHOT_DIR;
#else
    const std::string dir = (std::filesystem::temp_directory_path() / "jetski-screenshots").string();
#endif
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace frontend::testing
