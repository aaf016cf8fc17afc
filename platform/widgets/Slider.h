#pragma once
// A bar with a value inside its range, such as the health bar.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace platform {

class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value() const { return value_; }
    void setValue(float v) { value_ = v < minValue ? minValue : (v > maxValue ? maxValue : v); }
    glm::vec4 fillColor{0.2f, 0.9f, 0.3f, 1.0f};

private:
    float value_ = 0.0f;
};

}  // namespace platform
