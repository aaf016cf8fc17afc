#pragma once
// A text label; the front end re-renders it only when its revision changes.
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace platform {

class Text : public Component {
public:
    enum class Align { Left, Center, Right };
    const std::string& text() const { return text_; }
    // Keeps the buffer, so a label rewritten every frame does not allocate once warm.
    void setText(std::string_view text) {
        if (text_ == text) return;
        text_.assign(text.data(), text.size());
        ++revision_;
    }
    unsigned revision() const { return revision_; }
    float fontSize = 36.0f;
    glm::vec4 color{1.0f};
    Align align = Align::Center;

private:
    std::string text_;
    unsigned revision_ = 0;
};

}  // namespace platform
