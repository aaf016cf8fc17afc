/*
 * Keeps the state of one race and writes it to the HUD and the end panels. failure_ acts as a
 * latch: the first fail() sets it, and from then on fail() and finishReached() change nothing.
 * Coins and hits are counted here separately from the stored balance and the health bar. Every
 * label formatted through buffer_ shares that one buffer.
 */
#include "game/race/RaceReport.h"

#include <cstdio>

#include "game/progress/Keys.h"
#include "game/race/CameraShake.h"
#include "game/race/Level_Manager.h"
#include "game/race/SceneData.h"
#include "platform/store/Store.h"

namespace game {

namespace {

struct FailureWords {
    const char* title;
    const char* reason;
};

// The time-out has a panel of its own, whose words never change.
FailureWords wordsFor(RaceReport::Failure why) {
    switch (why) {
        case RaceReport::Failure::Wrecked:
            return {"WRECKED!", "Your jet ski took its fourth hit."};
        case RaceReport::Failure::OpenWater:
            return {"OUT OF THE LANE!", "You left the lane into open water."};
        case RaceReport::Failure::TimeUp:
        case RaceReport::Failure::None:
            break;
    }
    // Null words tell fail() to leave the title and reason labels untouched.
    return {nullptr, nullptr};
}

// The plus sign is fixed text, so value is expected to be zero or more: 200 becomes "+200".
void setSigned(platform::Text* label, int value, platform::NumberBuffer& buffer) {
    std::snprintf(buffer.data(), buffer.size(), "+%d", value);
    setLabel(label, buffer.data());
}

}  // namespace

void RaceReport::start() { showCoins(); }

void RaceReport::coinPicked(int value) {
    coins_ += value;
    showCoins();
}

void RaceReport::showCoins() { setLabel(coinsText, platform::formatInt(coins_, buffer_)); }

void RaceReport::obstacleHit() {
    // Capped at four so that left never goes below 0. The first hit gives left = 3 and "HIT! 3
    // MORE WRECK YOU", the third gives 1, and the fourth and later ones give 0.
    if (hits_ < kHitsToWreck) ++hits_;
    const int left = kHitsToWreck - hits_;
    char line[40];
    if (left == 0) {
        std::snprintf(line, sizeof line, "WRECKED!");
    } else if (left == 1) {
        std::snprintf(line, sizeof line, "HIT! ONE MORE WRECKS YOU");
    } else {
        std::snprintf(line, sizeof line, "HIT! %d MORE WRECK YOU", left);
    }
    setLabel(warningText, line);
    play(hitSound);
    if (shake) shake->shake();
}

bool RaceReport::fail(Failure why) {
    // None is refused because storing it would leave failed() false.
    if (failed() || why == Failure::None) return false;
    failure_ = why;
    const FailureWords words = wordsFor(why);
    if (words.title) setLabel(failTitle, words.title);
    if (words.reason) setLabel(failReason, words.reason);
    if (why == Failure::OpenWater) play(splashSound);
    play(failSound);
    return true;
}

void RaceReport::finishReached() {
    if (!failed()) finished_ = true;
}

void RaceReport::completed(int reward) {
    setSigned(raceCoinsText, coins_, buffer_);
    setSigned(rewardText, reward, buffer_);
    if (clock) {
        const std::string_view seconds = platform::formatWhole(clock->time, buffer_);
        char line[32];
        // A string_view need not end in a null character, so its length is passed along. The
        // separate array keeps the source and the target from overlapping in buffer_.
        std::snprintf(line, sizeof line, "%.*s s", static_cast<int>(seconds.size()), seconds.data());
        setLabel(timeLeftText, line);
    }
    // Read from the store, so the reward must be paid before this call for the total to include
    // it.
    setLabel(totalText, platform::formatInt(store().getInt(keys::kCoinBalance), buffer_));
}

}  // namespace game
