#pragma once
// One request the game made of the Android bridge, as the bridge records it.
#include <string>
#include <vector>

#include "platform/android/AndroidValue.h"

namespace platform {

struct AndroidCall {
    enum class Kind {
        FindClass,        // className
        GetStatic,        // className, member = field
        NewObject,        // className, arguments = constructor arguments, result = the object
        Call,             // a method with a result: className of the target, member, arguments, result
        CallVoid,         // a method whose result is not wanted
        CurrentActivity,  // result = the activity
    };

    Kind kind = Kind::Call;
    std::string className;
    std::string member;
    std::vector<AndroidValue> arguments;
    AndroidValue result = nullptr;

    bool operator==(const AndroidCall&) const = default;
};

// One line per call, e.g. call android.content.Intent.setType("text/plain") -> object#2.
std::string describe(const AndroidCall& call);

}  // namespace platform
