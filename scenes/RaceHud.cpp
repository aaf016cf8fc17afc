#include <string>

#include "game/platform/engine/AudioSource.h"
#include "game/platform/engine/Scene.h"
#include "game/race/ChangeControl.h"
#include "game/race/Game_Play.h"
#include "game/race/Level_Manager.h"
#include "scenes/RaceScene.h"
#include "scenes/UiBuilder.h"

namespace scenes {
namespace {

using platform::SceneObject;
using ui::Place;

// An in-race menu button passes its own name, and clicks.
void menuButton(platform::Scene& scene, SceneObject& parent, game::Game_Play& play, const char* name,
                const Place& place, const char* text, glm::vec4 color = ui::colors::kButton) {
    platform::Button& button = ui::button(scene, parent, name, place, text, color);
    const std::string passed = name;
    button.onClick.push_back([&play, passed] {
        play.buttonClicked();
        play.OnClickFunction(passed);
    });
}

SceneObject& endPanel(platform::Scene& scene, RaceParts& parts, const char* name, const char* title,
                      glm::vec4 color, bool withNext) {
    game::Game_Play& play = *parts.gamePlay;
    SceneObject& panel = ui::panel(scene, *parts.canvas, name, {{0, 0}, {1000, 620}}, color);
    ui::label(scene, panel, std::string(name) + "Title", {{0, 200}, {940, 140}}, title, 84.0f, ui::colors::kGold);
    const float y = -150.0f;
    if (withNext) {
        menuButton(scene, panel, play, "Next", {{300, y}, {260, 120}}, "NEXT", ui::colors::kGo);
        menuButton(scene, panel, play, "Restart", {{0, y}, {260, 120}}, "RESTART");
        menuButton(scene, panel, play, "Home", {{-300, y}, {260, 120}}, "HOME");
    } else {
        menuButton(scene, panel, play, "Restart", {{150, y}, {260, 120}}, "RESTART", ui::colors::kGo);
        menuButton(scene, panel, play, "Home", {{-150, y}, {260, 120}}, "HOME");
    }
    panel.setActive(false);
    return panel;
}

void buildDriveControls(platform::Scene& scene, RaceParts& parts) {
    const struct {
        const char* name;
        Place place;
        const char* text;
    } pads[4] = {{kLeftPad, {{170, 170}, {220, 220}, {0, 0}}, "<"},
                 {kRightPad, {{430, 170}, {220, 220}, {0, 0}}, ">"},
                 {kThrottlePad, {{-170, 200}, {220, 260}, {1, 0}}, "GO"},
                 {kBrakePad, {{-420, 150}, {200, 180}, {1, 0}}, "BRAKE"}};
    for (int i = 0; i < 4; ++i) {
        platform::Button& pad = ui::button(scene, *parts.canvas, pads[i].name, pads[i].place, pads[i].text,
                                           {0.1f, 0.1f, 0.1f, 0.45f}, "pad");
        parts.controls[i] = &pad.sceneObject();
    }
    SceneObject& steering = scene.create("ChangeControl");
    auto& change = steering.addComponent<game::ChangeControl>();
    ui::button(scene, *parts.canvas, "SteeringMode", {{-370, -180}, {300, 100}, {1, 1}}, "TILT / PADS")
        .onClick.push_back([&change, &parts] {
            parts.gamePlay->buttonClicked();
            change.StearingOnOff();
        });
}

}  // namespace

void buildRaceHud(platform::Scene& scene, RaceParts& parts) {
    game::Level_Manager& manager = *parts.manager;
    game::Game_Play& play = *parts.gamePlay;
    parts.canvas = &ui::canvas(scene, "Canvas");

    SceneObject& clock = ui::panel(scene, *parts.canvas, "ClockPanel", {{0, -70}, {300, 110}, {0.5f, 1}});
    manager.Timertext = &ui::label(scene, clock, "Timertext", {{0, 0}, {280, 100}}, "0", 72.0f);
    // Gates still to pass, out of the level's total.
    SceneObject& gates = ui::panel(scene, *parts.canvas, "GatePanel", {{240, -70}, {440, 110}, {0, 1}});
    ui::label(scene, gates, "GateCaption", {{-105, 0}, {210, 90}}, "GATES LEFT", 32.0f);
    manager.Rchk = &ui::label(scene, gates, "Rchk", {{55, 0}, {90, 90}}, "0", 56.0f, ui::colors::kGold);
    ui::label(scene, gates, "GateSlash", {{115, 0}, {30, 90}}, "/", 48.0f);
    manager.Tchk = &ui::label(scene, gates, "Tchk", {{170, 0}, {90, 90}}, "0", 56.0f);

    ui::image(scene, *parts.canvas, "HealthIcon", {{-590, -70}, {70, 70}, {1, 1}}, "health");
    platform::Slider& health = ui::slider(scene, *parts.canvas, "HealthBar", {{-320, -70}, {440, 50}, {1, 1}},
                                          0.0f, 100.0f, 100.0f);
    parts.health = &health;

    menuButton(scene, *parts.canvas, play, "Pause", {{-110, -180}, {160, 100}, {1, 1}}, "II");

    SceneObject& warning = ui::image(scene, *parts.canvas, "Warning", {{0, 150}, {260, 220}}, "warning",
                                     {1.0f, 0.3f, 0.2f, 1.0f}).sceneObject();
    warning.setActive(false);
    parts.warning = &warning;
    SceneObject& lowTime = ui::panel(scene, *parts.canvas, "Time_Counter", {{0, -200}, {760, 110}, {0.5f, 1}},
                                     ui::colors::kStop);
    ui::label(scene, lowTime, "Time_CounterText", {{0, 0}, {720, 100}}, "HURRY UP! 10 SECONDS LEFT", 48.0f);
    lowTime.setActive(false);
    manager.Time_Counter = &lowTime;

    buildDriveControls(scene, parts);

    SceneObject& pause = ui::panel(scene, *parts.canvas, "Pause_Penal", {{0, 0}, {900, 620}});
    ui::label(scene, pause, "PauseTitle", {{0, 200}, {840, 140}}, "PAUSED", 90.0f, ui::colors::kGold);
    menuButton(scene, pause, play, "Resume", {{0, 20}, {360, 120}}, "RESUME", ui::colors::kGo);
    menuButton(scene, pause, play, "Restart", {{-200, -170}, {300, 110}}, "RESTART");
    menuButton(scene, pause, play, "Home", {{200, -170}, {300, 110}}, "HOME");
    pause.setActive(false);
    play.Pause_Penal = &pause;

    manager.Level_Fail = &endPanel(scene, parts, "Level_Fail", "TIME IS UP!", ui::colors::kPanel, false);
    parts.failPanel = &endPanel(scene, parts, "Fail_panel", "WRECKED!", ui::colors::kPanel, false);
    parts.complete = &endPanel(scene, parts, "complete", "LEVEL COMPLETE!", ui::colors::kPanel, true);
    SceneObject& party = ui::image(scene, *parts.canvas, "particals", ui::kFullScreen, "confetti").sceneObject();
    party.setActive(false);
    parts.particals = &party;

    // Sounds of gates and coins come from here: the gates and coins leave the scene as they play.
    const struct {
        const char* name;
        const char* clip;
        platform::AudioSource** into;
    } sounds[] = {{"CheckpointSound", "checkpoint", &parts.checkpointSound},
                  {"CoinSound", "coin", &parts.coinSound},
                  {"CompleteSound", "complete", &parts.completeSound}};
    for (const auto& sound : sounds) {
        auto& source = scene.create(sound.name).addComponent<platform::AudioSource>();
        source.clip = sound.clip;
        *sound.into = &source;
    }
}

}  // namespace scenes
