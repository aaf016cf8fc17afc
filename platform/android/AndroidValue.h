#pragma once
// What passes through the Android bridge: a string, a 32-bit int, a reference to an object the
// bridge holds (an intent, the activity), or null.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// A reference to an object held by the bridge; id 0 is the null reference.
struct AndroidObject {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const AndroidObject&) const = default;
};

using AndroidValue = std::variant<std::nullptr_t, std::string, std::int32_t, AndroidObject>;

// The value as it reads in a log line or a test failure: "null", "\"text\"", "7", "object#3".
std::string describe(const AndroidValue& value);

}  // namespace platform
