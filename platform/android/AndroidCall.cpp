/*
 * Writes a recorded bridge call as one line of text. The kind decides which fields appear, and
 * describe() for values formats the arguments and the result.
 */
#include "platform/android/AndroidCall.h"

namespace platform {

namespace {

std::string argumentList(const std::vector<AndroidValue>& arguments) {
    std::string text = "(";
    // The separator goes before every argument but the first, so an empty list gives "()".
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) text += ", ";
        text += describe(arguments[i]);
    }
    return text + ")";
}

}  // namespace

std::string describe(const AndroidCall& call) {
    // Prepared for every kind, though findClass and callVoid leave it out because their records
    // hold only null.
    const std::string result = " -> " + describe(call.result);
    switch (call.kind) {
        case AndroidCall::Kind::FindClass:
            return "findClass " + call.className;
        case AndroidCall::Kind::GetStatic:
            return "getStatic " + call.className + "." + call.member + result;
        case AndroidCall::Kind::NewObject:
            // For example: new android.content.Intent("android.intent.action.SEND") -> object#2.
            return "new " + call.className + argumentList(call.arguments) + result;
        case AndroidCall::Kind::Call:
            return "call " + call.className + "." + call.member + argumentList(call.arguments) + result;
        case AndroidCall::Kind::CallVoid:
            return "callVoid " + call.className + "." + call.member + argumentList(call.arguments);
        case AndroidCall::Kind::CurrentActivity:
            return "currentActivity" + result;
    }
    return "?";
}

}  // namespace platform
