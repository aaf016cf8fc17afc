#include "game/menu/Main_Menu.h"

#include "game/menu/MenuSteps.h"
#include "game/progress/Keys.h"
#include "game/progress/Progress.h"
#include "game/race/Game_Play.h"
#include "platform/engine/Engine.h"

namespace game {

using menu::hide;
using menu::show;

// Back from a race (through "Home" or "Next"): the level list of the environment just raced
// opens alone, so Back from it goes one level up, to the choice of waters. The flag is taken
// once, so a later return finds the list of its own race.
void Main_Menu::start() {
    if (Game_Play::N != 1) return;
    Game_Play::N = 0;
    platform::SceneObject* lists[] = {Forest_Level_Selection, Cave_Level_Selection, Sea_Level_Selection};
    const int environment = progress::environmentOf(store().getInt(keys::kLevels));
    if (environment < 0 || !lists[environment]) return;
    hide(Main_Penal);
    show(lists[environment]);
}

void Main_Menu::Play() {
    buttonClicked();
    hide(Main_Penal);
    show(Vechile_Selection);
}

void Main_Menu::Select() {
    show(mode_Selection);
    hide(Vechile_Selection);
    ads().initialize(true);
    ads().hideBanner();
}

void Main_Menu::vechile_Back() {
    hide(Vechile_Selection);
    show(Main_Penal);
    startAdsAndShowInterstitial();
}

void Main_Menu::Mode_Selection_Back() {
    hide(mode_Selection);
    show(Main_Penal);
    buttonClicked();
    startAdsAndShowInterstitial();
}

void Main_Menu::Sea_Mode() {
    buttonClicked();
    hide(mode_Selection);
    show(Sea_Level_Selection);
    C = 1;
}

void Main_Menu::Forest_Mode() {
    buttonClicked();
    hide(mode_Selection);
    show(Forest_Level_Selection);
    V = 1;
}

void Main_Menu::Cave_Mode() {
    buttonClicked();
    hide(mode_Selection);
    show(Cave_Level_Selection);
    V = 1;
}

void Main_Menu::Sea_Selection_Back() {
    buttonClicked();
    show(mode_Selection);
    hide(Sea_Level_Selection);
    startAdsAndShowInterstitial();
}

void Main_Menu::Forest_Selection_Back() {
    buttonClicked();
    show(mode_Selection);
    hide(Forest_Level_Selection);
    startAdsAndShowInterstitial();
}

void Main_Menu::Cave_Selection_Back() {
    buttonClicked();
    show(mode_Selection);
    hide(Cave_Level_Selection);
    startAdsAndShowInterstitial();
}

// The race reads the stored level when it starts; a second press within the wait wins, since
// the first routine's load comes after it.
void Main_Menu::SelelctLevel(std::int32_t level) {
    buttonClicked();
    store().setInt(keys::kLevels, level);
    show(loading);
    ads().showBanner(menu::kMenuPlacement);
    startRoutine(wait());
}

platform::Routine Main_Menu::wait() {
    co_await platform::WaitForSeconds{kLaunchDelaySeconds};
    engine().scenes().loadScene(menu::kRaceSceneIndex);
}

void Main_Menu::RateUs() {
    buttonClicked();
    device().openUrl(GamePageUrl);
}

void Main_Menu::More() {
    buttonClicked();
    device().openUrl(DeveloperPageUrl);
}

void Main_Menu::Exit() {
    buttonClicked();
    show(Exit_Penal);
}

// The click follows the quit request.
void Main_Menu::ExitYes() {
    device().quit();
    buttonClicked();
}

void Main_Menu::ExitNo() {
    hide(Exit_Penal);
    buttonClicked();
}

void Main_Menu::SoundON() {
    buttonClicked();
    audio().setVolume(1.0f);
    engine().settings().edit().muted = false;  // the player's own choice, kept for later runs
    show(SoundOn);
    hide(SoundOff);
}

void Main_Menu::SoundOFF() {
    buttonClicked();
    audio().setVolume(0.0f);
    engine().settings().edit().muted = true;
    hide(SoundOn);
    show(SoundOff);
}

void Main_Menu::buttonClicked() { menu::playSoundOf(&sceneObject()); }

void Main_Menu::startAdsAndShowInterstitial() {
    ads().initialize(true);
    ads().showInterstitial(menu::kMenuPlacement);
}

}  // namespace game
