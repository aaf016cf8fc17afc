/*
 * Stands in for Android with a table of live objects keyed by id and a bounded list of recorded
 * requests. Classes, methods and argument types are matched by name at run time; a mismatch is
 * logged and yields null. call() and callVoid() share dispatch(), which leads to the intent's
 * setters or to startActivity(), where a finished intent becomes a share request. An object stays
 * in the table until release() drops it, and the activity stays throughout.
 */
#include "platform/android/AndroidBridge.h"

#include <algorithm>
#include <array>

#include "platform/services/Log.h"

namespace platform {

namespace {

struct StaticField {
    std::string_view name;
    std::string_view value;
};

// The constants of android.content.Intent that we stand in for, with Android's own values.
constexpr std::array<StaticField, 3> kIntentFields{{
    {"ACTION_SEND", "android.intent.action.SEND"},
    {"EXTRA_SUBJECT", "android.intent.extra.SUBJECT"},
    {"EXTRA_TEXT", "android.intent.extra.TEXT"},
}};

// These must equal the values in kIntentFields: the game can read them through getStatic() and
// pass them back as an action or extra key, and startActivity() compares against these.
constexpr std::string_view kSendAction = "android.intent.action.SEND";
constexpr std::string_view kSubjectExtra = "android.intent.extra.SUBJECT";
constexpr std::string_view kTextExtra = "android.intent.extra.TEXT";
constexpr std::string_view kPlainText = "text/plain";

bool isKnownClass(std::string_view name) {
    return name == AndroidBridge::kIntentClass || name == AndroidBridge::kActivityClass;
}

// Null both when there are too few arguments and when the one at index is not a string, so callers
// test the two cases at once.
const std::string* stringAt(const std::vector<AndroidValue>& arguments, std::size_t index) {
    return index < arguments.size() ? std::get_if<std::string>(&arguments[index]) : nullptr;
}

}  // namespace

// The activity is the first object added, so it has id 1 and the first intent gets id 2. The log
// is held by reference and must outlive the bridge.
AndroidBridge::AndroidBridge(Log& log) : log_(log) { activity_ = addObject(kActivityClass); }

AndroidClass AndroidBridge::findClass(std::string_view className) {
    const bool found = isKnownClass(className);
    if (!found) log_.line("Android class not found: " + std::string(className));
    record(AndroidCall::Kind::FindClass, className, {}, {}, nullptr);
    // The name is kept even when the lookup failed, so a later getStatic() can still record which
    // class was meant.
    return AndroidClass(std::string(className), found);
}

// Only the intent class has fields here; asking the activity class for one is logged and gives
// null.
AndroidValue AndroidBridge::getStatic(const AndroidClass& androidClass, std::string_view field) {
    AndroidValue value = nullptr;
    bool known = false;
    if (androidClass.name() == kIntentClass) {
        for (const StaticField& candidate : kIntentFields) {
            if (candidate.name == field) {
                value = std::string(candidate.value);
                known = true;
            }
        }
    }
    // A class that was not found has already been reported by its lookup.
    if (!known && androidClass.found())
        log_.line("Android field not found: " + androidClass.name() + "." + std::string(field));
    record(AndroidCall::Kind::GetStatic, androidClass.name(), field, {}, value);
    return value;
}

// Intents can be made empty or with an action string. The activity class is known but has no
// constructor here, so asking for one logs a missing constructor rather than a missing class.
AndroidObject AndroidBridge::newObject(std::string_view className, const std::vector<AndroidValue>& arguments) {
    AndroidObject object;
    if (!isKnownClass(className)) {
        log_.line("Android class not found: " + std::string(className));
    } else if (className == kIntentClass && arguments.empty()) {
        object = addObject(className);
    } else if (className == kIntentClass && arguments.size() == 1 && stringAt(arguments, 0)) {
        object = addObject(className);
        objects_[object.id].action = *stringAt(arguments, 0);  // Intent(String action)
    } else {
        log_.line("Android constructor not found: " + signature(className, arguments));
    }
    // A failed request is recorded too, with the null reference (id 0) as its result.
    record(AndroidCall::Kind::NewObject, className, {}, arguments, object);
    return object;
}

AndroidValue AndroidBridge::call(AndroidObject target, std::string_view method,
                                 const std::vector<AndroidValue>& arguments) {
    // Dispatched before it is recorded, because the record holds the result. A share handler set
    // off by this call has therefore returned before the call appears in calls().
    AndroidValue result = dispatch(target, method, arguments);
    record(AndroidCall::Kind::Call, classOf(target), method, arguments, result);
    return result;
}

void AndroidBridge::callVoid(AndroidObject target, std::string_view method,
                             const std::vector<AndroidValue>& arguments) {
    dispatch(target, method, arguments);
    // Whatever dispatch() returned is dropped, and null is recorded in its place.
    record(AndroidCall::Kind::CallVoid, classOf(target), method, arguments, nullptr);
}

AndroidObject AndroidBridge::currentActivity() {
    record(AndroidCall::Kind::CurrentActivity, kActivityClass, {}, {}, activity_);
    return activity_;
}

void AndroidBridge::release(AndroidObject object) {
    // The activity is kept because currentActivity() hands out the same reference each time. Null
    // and already released references are not in the table, so erasing them does nothing.
    if (object != activity_) objects_.erase(object.id);
}

// The view points into the table entry. Adding other objects does not move it, but releasing this
// one ends it.
std::string_view AndroidBridge::classOf(AndroidObject object) const {
    auto it = objects_.find(object.id);
    return it == objects_.end() ? std::string_view{} : std::string_view{it->second.className};
}

AndroidValue AndroidBridge::dispatch(AndroidObject target, std::string_view method,
                                     const std::vector<AndroidValue>& arguments) {
    auto it = objects_.find(target.id);
    // Covers released objects as well as null, since neither has an entry.
    if (it == objects_.end()) {
        log_.line("Android call on a null object: " + std::string(method));
        return nullptr;
    }
    ObjectState& state = it->second;
    bool matched = false;
    AndroidValue result = nullptr;
    if (state.className == kIntentClass) {
        result = callIntent(target, state, method, arguments, matched);
    } else if (state.className == kActivityClass && method == "startActivity" && arguments.size() == 1 &&
               isIntent(arguments[0])) {
        // Set even if no activity takes the intent: the method itself was found, so only
        // startActivity() logs the failure.
        matched = true;
        // at() cannot throw here, as isIntent() has just found this id in the table.
        startActivity(objects_.at(std::get<AndroidObject>(arguments[0]).id));
    }
    if (!matched) log_.line("Android method not found: " + state.className + "." + signature(method, arguments));
    return result;
}

// setAction, setType and putExtra return the intent itself, as Android's builder style does.
AndroidValue AndroidBridge::callIntent(AndroidObject self, ObjectState& intent, std::string_view method,
                                       const std::vector<AndroidValue>& arguments, bool& matched) {
    const std::string* first = stringAt(arguments, 0);
    // Argument count and type must match as well as the name; setType with an int falls through
    // and is logged as "setType(int)".
    if ((method == "setAction" || method == "setType") && arguments.size() == 1 && first) {
        (method == "setAction" ? intent.action : intent.type) = *first;
        matched = true;
    } else if (method == "putExtra" && arguments.size() == 2 && first &&
               (std::holds_alternative<std::string>(arguments[1]) ||
                std::holds_alternative<std::int32_t>(arguments[1]))) {
        // A repeated key replaces its value in place, so each key appears once, in the order first
        // added. Putting a, b and then a again leaves a with the new value, followed by b.
        auto existing = std::find_if(intent.extras.begin(), intent.extras.end(),
                                     [&](const auto& extra) { return extra.first == *first; });
        if (existing != intent.extras.end()) {
            existing->second = arguments[1];
        } else {
            intent.extras.emplace_back(*first, arguments[1]);
        }
        matched = true;
    }
    return matched ? AndroidValue{self} : AndroidValue{nullptr};
}

// Our stand-in for the system knows one kind of activity to start: sharing plain text.
void AndroidBridge::startActivity(const ObjectState& intent) {
    // Both must match exactly. An intent whose type was never set has an empty one and ends here,
    // with no share recorded.
    if (intent.action != kSendAction || intent.type != kPlainText) {
        log_.line("No activity found to handle the intent (action \"" + intent.action + "\", type \"" + intent.type +
                  "\")");
        return;
    }
    ShareRequest request;
    for (const auto& [key, value] : intent.extras) {
        const std::string* text = std::get_if<std::string>(&value);
        // Integer extras are legal on an intent but carry no text to share. A subject or text that
        // is missing leaves its field empty.
        if (!text) continue;
        if (key == kSubjectExtra) request.subject = *text;
        if (key == kTextExtra) request.text = *text;
    }
    // Stored before the handler runs, so the request is on record whatever the handler does with
    // it.
    shares_.push_back(request);
    if (shareHandler_) shareHandler_->share(shares_.back());
}

// Builds a name with argument types for log lines, such as "putExtra(String, int)", leaving out
// the values.
std::string AndroidBridge::signature(std::string_view name, const std::vector<AndroidValue>& arguments) const {
    std::string result(name);
    result += '(';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) result += ", ";
        const AndroidValue& value = arguments[i];
        if (std::holds_alternative<std::string>(value)) {
            result += "String";
        } else if (std::holds_alternative<std::int32_t>(value)) {
            result += "int";
        } else if (const auto* object = std::get_if<AndroidObject>(&value); object && !classOf(*object).empty()) {
            result += classOf(*object);
        } else if (object) {
            result += "Object";
        } else {
            result += "null";
        }
    }
    result += ')';
    return result;
}

bool AndroidBridge::isIntent(const AndroidValue& value) const {
    const auto* object = std::get_if<AndroidObject>(&value);
    return object && classOf(*object) == kIntentClass;
}

AndroidObject AndroidBridge::addObject(std::string_view className) {
    // Ids count up from 1, leaving 0 for null. A released id is not handed out again before the
    // 32-bit counter wraps, so an old reference does not reach a newer object.
    const AndroidObject object{nextId_++};
    objects_[object.id].className = std::string(className);
    return object;
}

void AndroidBridge::record(AndroidCall::Kind kind, std::string_view className, std::string_view member,
                           const std::vector<AndroidValue>& arguments, AndroidValue result) {
    // Dropping half at once spreads the cost of shifting the list: at 4096 records the oldest 2048
    // go, and the new one makes 2049.
    if (calls_.size() >= kMaxKeptCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxKeptCalls / 2);
    calls_.push_back({kind, std::string(className), std::string(member), arguments, std::move(result)});
}

}  // namespace platform
