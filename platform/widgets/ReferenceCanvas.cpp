#include "platform/widgets/ReferenceCanvas.h"

#include <algorithm>
#include <cmath>

namespace platform {

ReferenceCanvas ReferenceCanvas::forScreen(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(std::max(screenWidth, 1));
    const float h = static_cast<float>(std::max(screenHeight, 1));
    float areaW = w;
    float areaH = h;
    // Never less than a pixel: a window squeezed to nothing must not divide by zero.
    if (w / h > kMaxAspect) areaW = std::max(std::floor(h * kMaxAspect), 1.0f);
    if (w / h < kMinAspect) areaH = std::max(std::floor(w / kMinAspect), 1.0f);
    ReferenceCanvas canvas;
    canvas.areaOrigin = {std::floor((w - areaW) * 0.5f), std::floor((h - areaH) * 0.5f)};
    canvas.areaSize = {areaW, areaH};
    canvas.scale = std::min(areaW / kReferenceWidth, areaH / kReferenceHeight);
    canvas.size = canvas.areaSize / canvas.scale;
    return canvas;
}

}  // namespace platform
