#include "game/race/JetSky_Colliders.h"

#include "game/progress/Progress.h"
#include "game/race/RaceReport.h"
#include "game/race/RaceScene.h"
#include "game/race/SceneData.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/widgets/Slider.h"

namespace game {

namespace {
constexpr float kFullHealth = 100.0f;
}

void JetSky_Colliders::start() {
    if (demage == 0 && sliderhealth) sliderhealth->setValue(kFullHealth);
}

// One collider carries one tag, so at most one of the two reactions runs per entry.
void JetSky_Colliders::onTriggerEnter(platform::Collider& other) {
    if (other.sceneObject().compareTag(kObstacleTag)) takeObstacleHit();
    if (other.sceneObject().compareTag(kWaterTag)) fallInWater();
}

void JetSky_Colliders::takeObstacleHit() {
    if (report) report->obstacleHit();
    startRoutine(Warning_wait());
    const int previous = demage;
    demage = progress::saturatingAdd(demage, 1);
    if (previous == 0) lowerHealth(kHealthAfterHit[0]);
    if (demage == 2) lowerHealth(kHealthAfterHit[1]);
    if (demage == 3) lowerHealth(kHealthAfterHit[2]);
    if (demage == 4) lowerHealth(kHealthAfterHit[3]);
    // The bar, not the count, decides: every hit after the fourth fails the run again.
    if (sliderhealth && sliderhealth->value() == 0.0f) {
        time().setTimeScale(0.0f);
        show(Fail_panel);
        if (report) report->fail(RaceReport::Failure::Wrecked);
        audio().setVolume(0.0f);
        ads().hideBanner();
        ads().showInterstitial(kRacePlacement);
    }
}

void JetSky_Colliders::lowerHealth(float value) {
    if (sliderhealth) sliderhealth->setValue(value);
    device().vibrate();
}

// Water ends the run without an advert, a vibration or a change to the bar.
void JetSky_Colliders::fallInWater() {
    time().setTimeScale(0.0f);
    log().line("Fail hona chaeiya");
    show(Fail_panel);
    if (report) report->fail(RaceReport::Failure::OpenWater);
    audio().setVolume(0.0f);
}

platform::Routine JetSky_Colliders::Warning_wait() {
    show(Warning);
    co_await platform::WaitForSeconds{kWarningSeconds};
    hide(Warning);
}

}  // namespace game
