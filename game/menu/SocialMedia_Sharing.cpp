#include "game/menu/SocialMedia_Sharing.h"

#include "platform/android/AndroidBridge.h"
#include "platform/engine/Engine.h"

namespace game {

// The intent is started as it is, without a chooser: Android decides whether to offer its
// app picker or to go to the player's default app for shared text.
void SocialMedia_Sharing::ShareOnAllAppsInstalled() {
    platform::AndroidBridge& bridge = android();
    const platform::AndroidClass intentClass = bridge.findClass(platform::AndroidBridge::kIntentClass);
    const platform::AndroidObject intent = bridge.newObject(platform::AndroidBridge::kIntentClass);
    bridge.call(intent, "setAction", {bridge.getStatic(intentClass, "ACTION_SEND")});
    bridge.call(intent, "setType", {"text/plain"});
    bridge.call(intent, "putExtra", {bridge.getStatic(intentClass, "EXTRA_SUBJECT"), name});
    bridge.call(intent, "putExtra", {bridge.getStatic(intentClass, "EXTRA_TEXT"), AppstoreLink});
    const platform::AndroidObject activity = bridge.currentActivity();
    bridge.callVoid(activity, "startActivity", {intent});
    bridge.release(intent);
}

}  // namespace game
