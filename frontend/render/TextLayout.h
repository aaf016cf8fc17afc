#pragma once
// Lays a label's text out in its box: UTF-8 decoded, wrapped at spaces, aligned left, centre
// or right, centred vertically, and shrunk (down to half size) when it would not fit.
// Layouts are cached per label and rebuilt only when its revision, box or atlas changes.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/widgets/Text.h"

namespace frontend {

class GlyphAtlas;

struct GlyphQuad {
    glm::vec2 min{0.0f}, max{0.0f};  // pixels from the box's top-left corner
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
};

struct TextBlock {
    std::vector<GlyphQuad> quads;
    float pixelSize = 0.0f;  // after any shrinking
};

void layoutText(GlyphAtlas& atlas, std::string_view text, float pixelSize, glm::vec2 box, platform::Text::Align align,
                TextBlock& out);

class TextCache {
public:
    // `owner` identifies the label (a Text, or an overlay string); `revision` is its change count.
    const TextBlock& get(GlyphAtlas& atlas, const void* owner, unsigned revision, std::string_view text,
                         float pixelSize, glm::vec2 box, platform::Text::Align align);
    void clear() { entries_.clear(); }
    int rebuilds() const { return rebuilds_; }

private:
    struct Entry {
        unsigned revision = 0;
        std::string text;
        float pixelSize = 0.0f;
        glm::vec2 box{0.0f};
        platform::Text::Align align = platform::Text::Align::Center;
        unsigned generation = 0;
        TextBlock block;
    };
    std::unordered_map<const void*, Entry> entries_;
    int rebuilds_ = 0;
};

}  // namespace frontend
