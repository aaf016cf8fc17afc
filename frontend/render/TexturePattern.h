#pragma once
// Turns a scene texture (a colour and a pattern name) into pixels. Pure CPU. On a jet ski's
// hull u runs stern (0) to nose (1) and v keel (0) to deck (1): flames start at the nose.
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace frontend {

struct PatternImage {
    int size = 0;                    // square, size x size
    std::vector<std::uint8_t> rgba;  // rows from v = 0 upward
};

// "plain", "stripes", "flames", "camo", "dots", "checker", "carbon", "gradient", "zigzag",
// "waves", "wood"; any other name is drawn plain.
const std::vector<std::string_view>& texturePatterns();
PatternImage makePatternImage(glm::vec3 color, std::string_view pattern, int size = 256);

}  // namespace frontend
