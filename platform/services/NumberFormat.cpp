#include "platform/services/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace platform {

std::string_view formatInt(long long value, NumberBuffer& buffer) {
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

std::string_view formatWhole(float value, NumberBuffer& buffer) {
    if (std::isnan(value)) return formatInt(0, buffer);
    double rounded = std::round(static_cast<double>(value));  // halves away from zero
    if (rounded > 9e18) rounded = 9e18;
    if (rounded < -9e18) rounded = -9e18;
    long long whole = static_cast<long long>(rounded);
    return formatInt(whole, buffer);  // an integer zero has no sign, so "-0" cannot appear
}

}  // namespace platform
