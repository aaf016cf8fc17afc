/*
 * Formats a bridge value by testing its alternatives in turn. Text is quoted but not escaped, and
 * a reference with id 0 reads like plain null.
 */
#include "platform/android/AndroidValue.h"

namespace platform {

std::string describe(const AndroidValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    if (const auto* object = std::get_if<AndroidObject>(&value)) {
        return object->id == 0 ? "null" : "object#" + std::to_string(object->id);
    }
    return "null";
}

}  // namespace platform
