#pragma once
// Android classes and objects reached by name: a class and its static fields, new objects,
// method calls with or without a result, and the activity the game runs in. On a phone these
// go through JNI to the system; on the desktop and headless we stand in for the few classes
// the game uses ourselves, and record every request in order.
//
// Anything the stand-in does not know (a class, a field, a method, or a method given the wrong
// arguments) is reported with one log line naming it and otherwise does nothing: the game goes
// on as it would on a phone where the call failed.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/android/AndroidCall.h"
#include "platform/android/AndroidValue.h"
#include "platform/android/ShareHandler.h"

namespace platform {

class Log;

// A class looked up by its fully qualified name; found() is false for a class the bridge
// does not know (the lookup has already said so in the log).
class AndroidClass {
public:
    const std::string& name() const { return name_; }
    bool found() const { return found_; }

private:
    friend class AndroidBridge;
    AndroidClass(std::string name, bool found) : name_(std::move(name)), found_(found) {}
    std::string name_;
    bool found_;
};

class AndroidBridge {
public:
    static constexpr std::string_view kIntentClass = "android.content.Intent";
    static constexpr std::string_view kActivityClass = "android.app.Activity";

    explicit AndroidBridge(Log& log);
    AndroidBridge(const AndroidBridge&) = delete;
    AndroidBridge& operator=(const AndroidBridge&) = delete;

    AndroidClass findClass(std::string_view className);
    // Null for a field the class does not have.
    AndroidValue getStatic(const AndroidClass& androidClass, std::string_view field);
    // The null reference when the class or a constructor for these arguments is unknown.
    AndroidObject newObject(std::string_view className, const std::vector<AndroidValue>& arguments = {});
    AndroidValue call(AndroidObject target, std::string_view method, const std::vector<AndroidValue>& arguments = {});
    void callVoid(AndroidObject target, std::string_view method, const std::vector<AndroidValue>& arguments = {});
    AndroidObject currentActivity();
    // Lets go of an object, as JNI code deletes its local reference; the activity stays.
    void release(AndroidObject object);

    // Shares are always recorded; a handler, when set, also carries them out.
    void setShareHandler(ShareHandler* handler) { shareHandler_ = handler; }
    const std::vector<ShareRequest>& shareRequests() const { return shares_; }

    // Every request in order, failed ones included; the oldest go first past kMaxKeptCalls.
    const std::vector<AndroidCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    std::size_t liveObjects() const { return objects_.size(); }
    // The class of a live object, empty for null or released ones.
    std::string_view classOf(AndroidObject object) const;

private:
    static constexpr std::size_t kMaxKeptCalls = 4096;

    struct ObjectState {
        std::string className;
        std::string action;
        std::string type;
        std::vector<std::pair<std::string, AndroidValue>> extras;
    };

    AndroidValue dispatch(AndroidObject target, std::string_view method, const std::vector<AndroidValue>& arguments);
    AndroidValue callIntent(AndroidObject self, ObjectState& intent, std::string_view method,
                            const std::vector<AndroidValue>& arguments, bool& matched);
    void startActivity(const ObjectState& intent);
    std::string signature(std::string_view name, const std::vector<AndroidValue>& arguments) const;
    bool isIntent(const AndroidValue& value) const;
    AndroidObject addObject(std::string_view className);
    void record(AndroidCall::Kind kind, std::string_view className, std::string_view member,
                const std::vector<AndroidValue>& arguments, AndroidValue result);

    Log& log_;
    ShareHandler* shareHandler_ = nullptr;
    std::map<std::uint32_t, ObjectState> objects_;
    std::uint32_t nextId_ = 1;
    AndroidObject activity_;
    std::vector<AndroidCall> calls_;
    std::vector<ShareRequest> shares_;
};

}  // namespace platform
