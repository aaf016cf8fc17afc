/*
 * Checks that a plain-text send intent, put together through by-name requests to AndroidBridge,
 * ends up as one ShareRequest, and that requests the bridge cannot serve leave one log line and no
 * share. An intent gets its action and type first and is then passed to startActivity on the
 * current activity, the call that decides between a share and a log line. The first test works on
 * the fixture's own log, bridge and handler. The two table-driven tests build a new Log and
 * AndroidBridge for each row, so a row can compare the complete log instead of searching it.
 */
#include "platform/android/AndroidBridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/services/Log.h"

namespace platform {
namespace {

// Keeps a copy of each request in arrival order, so comparing the whole vector catches a missing
// or doubled share as well as wrong text.
class RecordingShareHandler : public ShareHandler {
public:
    void share(const ShareRequest& request) override { received.push_back(request); }
    std::vector<ShareRequest> received;
};

class AndroidBridgeTest : public ::testing::Test {
protected:
    // An intent with the given action and type, built the way the share button builds one.
    AndroidObject intentWith(const std::string& action, const std::string& type) {
        AndroidObject intent = bridge.newObject(AndroidBridge::kIntentClass);
        bridge.call(intent, "setAction", {action});
        bridge.call(intent, "setType", {type});
        return intent;
    }

    // Must stay declared before the bridge, which is built from it: members are constructed in
    // this order and destroyed in reverse, so the log outlives the bridge.
    Log log;
    AndroidBridge bridge{log};
    RecordingShareHandler handler;
};

TEST_F(AndroidBridgeTest, PlainTextSendIntentIsHandedToTheShareHandler) {
    bridge.setShareHandler(&handler);
    const AndroidClass intentClass = bridge.findClass("android.content.Intent");
    // Stops the test here on failure, because the three static reads below need a class that was
    // found.
    ASSERT_TRUE(intentClass.found());
    const AndroidValue send = bridge.getStatic(intentClass, "ACTION_SEND");
    const AndroidValue subject = bridge.getStatic(intentClass, "EXTRA_SUBJECT");
    const AndroidValue text = bridge.getStatic(intentClass, "EXTRA_TEXT");
    EXPECT_EQ(send, AndroidValue{"android.intent.action.SEND"});
    EXPECT_EQ(subject, AndroidValue{"android.intent.extra.SUBJECT"});
    EXPECT_EQ(text, AndroidValue{"android.intent.extra.TEXT"});

    const AndroidObject intent = bridge.newObject(AndroidBridge::kIntentClass);
    ASSERT_TRUE(intent);
    // Builder calls hand the intent back.
    EXPECT_EQ(bridge.call(intent, "setAction", {send}), AndroidValue{intent});
    EXPECT_EQ(bridge.call(intent, "setType", {"text/plain"}), AndroidValue{intent});
    EXPECT_EQ(bridge.call(intent, "putExtra", {subject, "Race with me"}), AndroidValue{intent});
    bridge.call(intent, "putExtra", {text, "first draft"});
    bridge.call(intent, "putExtra", {text, "https://example.org/jetski"});  // a later extra replaces the earlier
    bridge.callVoid(bridge.currentActivity(), "startActivity", {intent});

    // Each inner pair is subject, then text. A single element also shows that setting the text
    // twice did not lead to two shares.
    const std::vector<ShareRequest> expected{{"Race with me", "https://example.org/jetski"}};
    EXPECT_EQ(handler.received, expected);
    // The bridge keeps its own list besides notifying the handler. The table tests set no handler
    // and rely on this list alone.
    EXPECT_EQ(bridge.shareRequests(), expected);
    EXPECT_TRUE(log.lines().empty());

    bridge.release(intent);
    bridge.release(bridge.currentActivity());  // the activity is not ours to let go
    // Two objects were live, the intent and the activity. Releasing the intent leaves 1, and
    // releasing the activity must not bring that to 0.
    EXPECT_EQ(bridge.liveObjects(), 1u);
    EXPECT_EQ(bridge.classOf(bridge.currentActivity()), AndroidBridge::kActivityClass);
}

// The rows depart from the accepted pair of SEND and text/plain in turn: wrong type, wrong action,
// then both empty.
TEST_F(AndroidBridgeTest, OnlyAPlainTextSendIsStarted) {
    struct Case {
        const char* action;
        const char* type;
        // The complete expected log line, which also labels the row in a failure message.
        const char* line;
    };
    const Case cases[] = {
        {"android.intent.action.SEND", "image/png",
         "No activity found to handle the intent (action \"android.intent.action.SEND\", type \"image/png\")"},
        {"android.intent.action.VIEW", "text/plain",
         "No activity found to handle the intent (action \"android.intent.action.VIEW\", type \"text/plain\")"},
        {"", "", "No activity found to handle the intent (action \"\", type \"\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Log caseLog;
        AndroidBridge caseBridge{caseLog};
        // The action goes in through the constructor here, not setAction, so finding it in the
        // logged line also proves that the constructor argument was stored.
        AndroidObject intent = caseBridge.newObject(AndroidBridge::kIntentClass, {std::string(c.action)});
        caseBridge.call(intent, "setType", {c.type});
        caseBridge.callVoid(caseBridge.currentActivity(), "startActivity", {intent});
        EXPECT_TRUE(caseBridge.shareRequests().empty());
        EXPECT_EQ(caseLog.lines(), std::vector<std::string>{c.line});
    }
}

// Whatever the stand-in does not know costs one log line naming it, and nothing else.
TEST_F(AndroidBridgeTest, UnknownNamesAndWrongArgumentsAreReportedOnceAndDoNothing) {
    using Request = std::function<bool(AndroidBridge&, AndroidObject intent, AndroidObject activity)>;
    struct Case {
        const char* line;
        Request request;  // true when the request produced something
    };
    const Case cases[] = {
        {"Android class not found: android.widget.Toast",
         [](AndroidBridge& b, AndroidObject, AndroidObject) {
             const AndroidClass toast = b.findClass("android.widget.Toast");
             // The lookup has spoken for the class; reading from it adds no second line.
             return toast.found() || b.getStatic(toast, "LENGTH_SHORT") != AndroidValue{nullptr};
         }},
        {"Android class not found: android.widget.Toast",
         [](AndroidBridge& b, AndroidObject, AndroidObject) { return bool(b.newObject("android.widget.Toast")); }},
        {"Android constructor not found: android.content.Intent(int)",
         [](AndroidBridge& b, AndroidObject, AndroidObject) {
             // The class is known, but constructors are matched by argument types too, and the
             // line spells those types out: 7 appears as int.
             return bool(b.newObject(AndroidBridge::kIntentClass, {7}));
         }},
        {"Android constructor not found: android.app.Activity()",
         [](AndroidBridge& b, AndroidObject, AndroidObject) {
             return bool(b.newObject(AndroidBridge::kActivityClass));
         }},
        {"Android field not found: android.content.Intent.ACTION_VIEW",
         [](AndroidBridge& b, AndroidObject, AndroidObject) {
             return b.getStatic(b.findClass(AndroidBridge::kIntentClass), "ACTION_VIEW") != AndroidValue{nullptr};
         }},
        {"Android method not found: android.content.Intent.addFlags(int)",
         [](AndroidBridge& b, AndroidObject intent, AndroidObject) {
             // A failed call yields a null value, so anything else counts as having produced
             // something.
             return b.call(intent, "addFlags", {268435456}) != AndroidValue{nullptr};
         }},
        {"Android method not found: android.content.Intent.setType(int)",
         [](AndroidBridge& b, AndroidObject intent, AndroidObject) {
             return b.call(intent, "setType", {7}) != AndroidValue{nullptr};
         }},
        {"Android method not found: android.content.Intent.putExtra(String)",
         [](AndroidBridge& b, AndroidObject intent, AndroidObject) {
             return b.call(intent, "putExtra", {"android.intent.extra.TEXT"}) != AndroidValue{nullptr};
         }},
        {"Android method not found: android.content.Intent.putExtra(null, String)",
         [](AndroidBridge& b, AndroidObject intent, AndroidObject) {
             return b.call(intent, "putExtra", {nullptr, "text"}) != AndroidValue{nullptr};
         }},
        {"Android method not found: android.app.Activity.startActivity()",
         [](AndroidBridge& b, AndroidObject, AndroidObject activity) {
             // callVoid returns nothing, so the startActivity rows are judged by whether a share
             // was recorded.
             b.callVoid(activity, "startActivity");
             return !b.shareRequests().empty();
         }},
        {"Android method not found: android.app.Activity.startActivity(String, android.content.Intent)",
         [](AndroidBridge& b, AndroidObject intent, AndroidObject activity) {
             // The intent itself is complete and would start a share; the extra String in front is
             // enough to rule the call out.
             b.callVoid(activity, "startActivity", {"chooser", intent});
             return !b.shareRequests().empty();
         }},
        {"Android method not found: android.app.Activity.finish()",
         [](AndroidBridge& b, AndroidObject, AndroidObject activity) {
             return b.call(activity, "finish") != AndroidValue{nullptr};
         }},
        {"Android call on a null object: setType",
         [](AndroidBridge& b, AndroidObject, AndroidObject) {
             return b.call(AndroidObject{}, "setType", {"text/plain"}) != AndroidValue{nullptr};
         }},
        {"Android call on a null object: putExtra",
         [](AndroidBridge& b, AndroidObject intent, AndroidObject) {
             // Once released, a handle used as the receiver is reported just like the null one in
             // the row above.
             b.release(intent);
             return b.call(intent, "putExtra", {"android.intent.extra.TEXT", "text"}) != AndroidValue{nullptr};
         }},
        {"Android method not found: android.app.Activity.startActivity(Object)",
         [](AndroidBridge& b, AndroidObject intent, AndroidObject activity) {
             // Here the receiver is live and the released intent is only an argument, so the
             // report is about a method that does not match, with the argument shown as Object
             // instead of its class name.
             b.release(intent);
             b.callVoid(activity, "startActivity", {intent});
             return !b.shareRequests().empty();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Log caseLog;
        AndroidBridge caseBridge{caseLog};
        // A complete share intent, so a request that slipped through would start a share.
        const AndroidObject intent = caseBridge.newObject(AndroidBridge::kIntentClass, {"android.intent.action.SEND"});
        caseBridge.call(intent, "setType", {"text/plain"});
        const AndroidObject activity = caseBridge.currentActivity();
        // Taken after the setup calls, so only what the row itself requests can raise the count.
        const std::size_t callsBefore = caseBridge.calls().size();

        EXPECT_FALSE(c.request(caseBridge, intent, activity));
        // Exact equality also proves that the setup above logged nothing.
        EXPECT_EQ(caseLog.lines(), std::vector<std::string>{c.line});
        EXPECT_TRUE(caseBridge.shareRequests().empty());
        // The intent and the activity make 2. Rows that release the intent end at 1, hence an
        // upper bound and not an equality.
        EXPECT_LE(caseBridge.liveObjects(), 2u);            // nothing new was made
        EXPECT_GT(caseBridge.calls().size(), callsBefore);  // failed requests are recorded too
    }
}

}  // namespace
}  // namespace platform
