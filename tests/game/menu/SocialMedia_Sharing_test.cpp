/*
 * Checks the share button against the engine's recorded Android bridge, with no device involved. A
 * scene with one button is built, the press is made by calling its handler directly, and the
 * outcome is read in two forms: the exact list of bridge calls, and the share requests the bridge
 * draws from them. The first test pins the order and arguments of the calls, the second that
 * repeated presses don't affect each other.
 */
#include "game/menu/SocialMedia_Sharing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace game {
namespace {

using platform::AndroidBridge;
using platform::ShareRequest;

// The link ends up in the intent as EXTRA_TEXT and the component's name as EXTRA_SUBJECT. The
// reference returned belongs to the engine's scene, so it mustn't outlive the engine.
SocialMedia_Sharing& buildShareButton(platform::Engine& engine, const std::string& link, const std::string& subject) {
    SocialMedia_Sharing* share = nullptr;
    engine.buildScene([&](platform::Scene& s) {
        share = &s.create("ShareButton").addComponent<SocialMedia_Sharing>();
        share->AppstoreLink = link;
        share->name = subject;
    });
    return *share;
}

// Turns the recorded calls into text, so a mismatch prints as readable lines and the whole
// sequence compares in one step.
std::vector<std::string> describedCalls(const AndroidBridge& bridge) {
    std::vector<std::string> lines;
    for (const auto& call : bridge.calls()) lines.push_back(platform::describe(call));
    return lines;
}

TEST(SocialMedia_Sharing, BuildsAPlainTextSendIntentAndStartsItFromTheActivity) {
    platform::Engine engine;
    SocialMedia_Sharing& share = buildShareButton(engine, "https://example.org/store/jetski", "Jet Ski Racing");
    share.ShareOnAllAppsInstalled();

    // The activity is object#1; the intent is the first object the game makes.
    const std::vector<std::string> expected{
        "findClass android.content.Intent",
        "new android.content.Intent() -> object#2",
        "getStatic android.content.Intent.ACTION_SEND -> \"android.intent.action.SEND\"",
        "call android.content.Intent.setAction(\"android.intent.action.SEND\") -> object#2",
        "call android.content.Intent.setType(\"text/plain\") -> object#2",
        "getStatic android.content.Intent.EXTRA_SUBJECT -> \"android.intent.extra.SUBJECT\"",
        "call android.content.Intent.putExtra(\"android.intent.extra.SUBJECT\", \"Jet Ski Racing\") -> object#2",
        "getStatic android.content.Intent.EXTRA_TEXT -> \"android.intent.extra.TEXT\"",
        "call android.content.Intent.putExtra(\"android.intent.extra.TEXT\", \"https://example.org/store/jetski\") "
        "-> object#2",
        "currentActivity -> object#1",
        "callVoid android.app.Activity.startActivity(object#2)",
    };
    EXPECT_EQ(describedCalls(engine.android()), expected);
    // The same press seen as a request: subject first, then text.
    EXPECT_EQ(engine.android().shareRequests(),
              (std::vector<ShareRequest>{{"Jet Ski Racing", "https://example.org/store/jetski"}}));
    EXPECT_TRUE(engine.log().lines().empty());
}

TEST(SocialMedia_Sharing, EveryPressStartsItsOwnIdenticalRequest) {
    struct Case {
        std::string link;
        std::string subject;
    };
    const Case cases[] = {{"https://example.org/store/jetski", "Jet Ski Racing"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // A new engine for each case keeps the earlier case's requests and objects out of the
        // counts.
        platform::Engine engine;
        SocialMedia_Sharing& share = buildShareButton(engine, c.link, c.subject);
        share.ShareOnAllAppsInstalled();
        share.ShareOnAllAppsInstalled();
        const ShareRequest once{c.subject, c.link};
        EXPECT_EQ(engine.android().shareRequests(), (std::vector<ShareRequest>{once, once}));
        // The one object left is the activity, object#1; an intent kept after each press would
        // make it 3.
        EXPECT_EQ(engine.android().liveObjects(), 1u);  // each press lets go of its intent
    }
}

}  // namespace
}  // namespace game
