#include "game/race/Game_Play.h"

#include "game/race/ButtonNames.h"
#include "game/race/RaceScene.h"
#include "game/race/SceneData.h"
#include "game/race/VehicleChoice.h"
#include "platform/engine/Engine.h"
#include "platform/vehicle/ChaseCamera.h"

namespace game {

void Game_Play::start() {
    time().setTimeScale(1.0f);
    SlectedCarIndex = chosenVehicleIndex(store(), log(), Vichale);
    platform::SceneObject* jetSki = vehicleAt(Vichale, SlectedCarIndex);
    show(jetSki);
    if (_carCamera) {
        if (auto* camera = _carCamera->getComponent<platform::ChaseCamera>()) camera->setTarget(jetSki);
    }
    ads().initialize(true);
    ads().showBanner(kRacePlacement);
}

// Five independent tests; a name matches at most one of them.
void Game_Play::OnClickFunction(std::string Name) {
    if (Name == buttons::kPause) pause();
    if (Name == buttons::kResume) resume();
    if (Name == buttons::kRestart) restart();
    if (Name == buttons::kHome) home();
    if (Name == buttons::kNext) next();
}

// The race stands still behind the pause panel, its clock included. A second "Pause" keeps
// the time scale saved by the first, so "Resume" never restores the frozen one.
void Game_Play::pause() {
    if (!timeScaleBeforePause_) timeScaleBeforePause_ = time().timeScale();
    time().setTimeScale(0.0f);
    show(Pause_Penal);
    audio().setVolume(0.0f);
    ads().hideBanner();
    ads().showInterstitial(kRacePlacement);
}

void Game_Play::resume() {
    if (timeScaleBeforePause_) time().setTimeScale(*timeScaleBeforePause_);
    timeScaleBeforePause_.reset();
    hide(Pause_Penal);
    audio().setVolume(1.0f);
    ads().showBanner(kRacePlacement);
}

// The load happens at the end of the frame, so the steps after it still run in this scene.
void Game_Play::restart() {
    engine().scenes().loadScene(engine().activeSceneIndex());
    audio().setVolume(1.0f);
    ads().showInterstitial(kRacePlacement);
}

// Also puts time back to 1: "Home" sits on panels shown while the game is frozen, and the
// menu waits on scaled time before it launches the next race.
void Game_Play::home() {
    engine().scenes().loadScene(kMenuSceneIndex);
    audio().setVolume(1.0f);
    ads().showBanner(kMenuPlacement);
    N = 1;  // the menu opens on this race's level list, as after "Next"
    time().setTimeScale(1.0f);
}

void Game_Play::next() {
    engine().scenes().loadScene(kMenuSceneIndex);
    audio().setVolume(1.0f);
    N = 1;
    time().setTimeScale(1.0f);
}

void Game_Play::buttonClicked() { play(sceneObject().getComponent<platform::AudioSource>()); }

}  // namespace game
