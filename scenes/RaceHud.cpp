#include <iterator>
#include <string>

#include "game/race/ButtonNames.h"
#include "game/race/ChangeControl.h"
#include "game/race/DriveHint.h"
#include "game/race/Game_Play.h"
#include "game/race/HealthPips.h"
#include "game/race/JetSky_Colliders.h"
#include "game/race/Level_Manager.h"
#include "game/race/RaceReport.h"
#include "game/race/SteeringModeLabel.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Scene.h"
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

// Dialogs over the race sit on a dark veil that covers the whole game area: what is behind
// them stays visible but dim, and no click or focus reaches the race's own buttons.
SceneObject& veiled(platform::Scene& scene, RaceParts& parts, const std::string& name, glm::vec2 size,
                    SceneObject*& box) {
    SceneObject& veil = ui::panel(scene, *parts.canvas, name, {{0, 0}, {0, 0}}, {0.0f, 0.0f, 0.0f, 0.55f}, "flat");
    auto* rect = veil.getComponent<platform::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    box = &ui::panel(scene, veil, name + "Box", {{0, 0}, size});
    veil.setActive(false);
    return veil;
}

// The buttons along the bottom of an end panel; the green one is the way on.
void endButtons(platform::Scene& scene, SceneObject& box, game::Game_Play& play, float y, bool withNext) {
    if (withNext) {
        menuButton(scene, box, play, game::buttons::kNext.data(), {{300, y}, {260, 120}}, "NEXT", ui::colors::kGo);
        menuButton(scene, box, play, game::buttons::kRestart.data(), {{0, y}, {260, 120}}, "RESTART");
        menuButton(scene, box, play, game::buttons::kHome.data(), {{-300, y}, {260, 120}}, "HOME");
    } else {
        menuButton(scene, box, play, game::buttons::kRestart.data(), {{150, y}, {260, 120}}, "RESTART",
                   ui::colors::kGo);
        menuButton(scene, box, play, game::buttons::kHome.data(), {{-150, y}, {260, 120}}, "HOME");
    }
}

// A failure panel: its title, one line on why the run ended, and the ways out.
SceneObject& failPanel(platform::Scene& scene, RaceParts& parts, const std::string& name, const char* title,
                       const char* reason, platform::Text** titleText, platform::Text** reasonText) {
    SceneObject* box = nullptr;
    SceneObject& panel = veiled(scene, parts, name, {1000, 620}, box);
    platform::Text& heading =
        ui::label(scene, *box, name + "Title", {{0, 200}, {940, 140}}, title, 84.0f, ui::colors::kGold);
    platform::Text& why = ui::label(scene, *box, name + "Reason", {{0, 50}, {900, 100}}, reason, 44.0f);
    if (titleText) *titleText = &heading;
    if (reasonText) *reasonText = &why;
    endButtons(scene, *box, *parts.gamePlay, -170.0f, false);
    return panel;
}

// The completion panel: one row per sum of the race, caption on the left, value on the right.
// A new row is one more entry in the table; the panel grows to hold it.
SceneObject& completionPanel(platform::Scene& scene, RaceParts& parts) {
    game::RaceReport& report = *parts.report;
    const struct {
        const char* name;
        const char* caption;
        platform::Text** value;
    } rows[] = {{"RaceCoins", "COINS PICKED UP", &report.raceCoinsText},
                {"Reward", "FINISH REWARD", &report.rewardText},
                {"TotalCoins", "TOTAL COINS", &report.totalText},
                {"TimeLeft", "TIME LEFT ON CLOCK", &report.timeLeftText},
                {"RunTime", "THIS RUN", &parts.runTime},
                {"BestTime", "BEST TIME", &parts.bestTime}};
    constexpr float kRowHeight = 66.0f;
    constexpr float kTitleSpace = 190.0f;
    constexpr float kButtonSpace = 210.0f;
    const float rowCount = static_cast<float>(std::size(rows));
    const float height = kTitleSpace + rowCount * kRowHeight + kButtonSpace;
    SceneObject* box = nullptr;
    SceneObject& panel = veiled(scene, parts, "complete", {1100, height}, box);
    const float top = height * 0.5f;
    ui::label(scene, *box, "completeTitle", {{0, top - 100}, {940, 130}}, "LEVEL COMPLETE!", 84.0f, ui::colors::kGold);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const float y = top - kTitleSpace - kRowHeight * (static_cast<float>(i) + 0.5f);
        const std::string name = rows[i].name;
        // Wide columns: the best row's caption says "NEW BEST!", its value "0.58 s FASTER".
        platform::Text& caption =
            ui::label(scene, *box, name + "Caption", {{-225, y}, {510, kRowHeight}}, rows[i].caption, 40.0f);
        caption.align = platform::Text::Align::Left;
        platform::Text& value =
            ui::label(scene, *box, name + "Value", {{265, y}, {430, kRowHeight}}, "0", 46.0f, ui::colors::kGold);
        value.align = platform::Text::Align::Right;
        *rows[i].value = &value;
    }
    endButtons(scene, *box, *parts.gamePlay, -top + kButtonSpace * 0.5f, true);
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
    platform::Button& mode =
        ui::button(scene, *parts.canvas, "SteeringMode", {{-370, -180}, {300, 100}, {1, 1}}, "STEER: PADS");
    mode.onClick.push_back([&change, &play = *parts.gamePlay] {
        play.buttonClicked();
        change.StearingOnOff();
    });
    // Says which mode is on, after the race's start chose one and after every press.
    auto& modeLabel = mode.sceneObject().addComponent<game::SteeringModeLabel>();
    modeLabel.label = mode.label();
    modeLabel.look = mode.sceneObject().getComponent<platform::Image>();
    modeLabel.padsColor = ui::colors::kButton;
}

// The "how to drive" card on the water just ahead of the jet ski: the four actions with the
// keys and the gamepad buttons bound to them. A note under the clock names the best run the
// ghost replays.
void buildDriveHint(platform::Scene& scene, RaceParts& parts) {
    // Under the top row of the HUD, over the sky and the far water: the jet ski stands lower on
    // the screen at every window shape (the pads leave no room for it below the jet ski on a
    // wide window).
    constexpr glm::vec2 kSize{1300, 148};
    SceneObject& card = ui::panel(scene, *parts.canvas, "DriveHint", {{0, -318}, kSize, ui::kTop});
    auto& hint = card.addComponent<game::DriveHint>();
    hint.backdrop = card.getComponent<platform::Image>();
    hint.report = parts.report;
    hint.throttle = parts.controls[2]->getComponent<platform::Button>();

    SceneObject& note = ui::panel(scene, *parts.canvas, "BestRunNote", {{0, -180}, {760, 70}, ui::kTop});
    hint.bestNote = &note;
    hint.bestNoteBackdrop = note.getComponent<platform::Image>();
    hint.bestLine = &ui::label(scene, note, "BestRunNoteText", {{0, 0}, {720, 60}}, "", 36.0f, ui::colors::kGold);

    constexpr float kCaptionWidth = 130.0f;
    constexpr float kRowHeight = 44.0f;
    const float columnWidths[game::kDriveHintColumns] = {250.0f, 440.0f, 250.0f, 190.0f};
    const float rows[] = {44.0f, 0.0f, -44.0f};  // actions, keys, pad buttons
    const char* captions[] = {"KEYS", "PAD"};
    float left = -kSize.x * 0.5f + 20.0f;
    for (std::size_t row = 0; row < 2; ++row) {
        platform::Text& caption = ui::label(scene, card, std::string("DriveHint") + captions[row],
                                            {{left + kCaptionWidth * 0.5f, rows[row + 1]}, {kCaptionWidth, kRowHeight}},
                                            captions[row], 26.0f, ui::colors::kGold);
        caption.align = platform::Text::Align::Left;
        hint.rowCaptions[row] = &caption;
    }
    left += kCaptionWidth;
    for (std::size_t column = 0; column < game::kDriveHintColumns; ++column) {
        const float x = left + columnWidths[column] * 0.5f;
        const glm::vec2 size{columnWidths[column], kRowHeight};
        const std::string name = "DriveHint" + std::to_string(column);
        hint.actionTexts[column] =
            &ui::label(scene, card, name + "Action", {{x, rows[0]}, size}, "", 28.0f, ui::colors::kGold);
        hint.keyTexts[column] = &ui::label(scene, card, name + "Keys", {{x, rows[1]}, size}, "", 34.0f);
        hint.padTexts[column] = &ui::label(scene, card, name + "Pad", {{x, rows[2]}, size}, "", 28.0f);
        left += columnWidths[column];
    }
    hint.makeWayFor[0] = parts.warning;
    hint.makeWayFor[1] = parts.edgeWarning;
    parts.driveHint = &hint;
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
    ui::label(scene, gates, "GateCaption", {{-105, 0}, {210, 90}}, "GATES LEFT", 26.0f);
    manager.Rchk = &ui::label(scene, gates, "Rchk", {{55, 0}, {90, 90}}, "0", 56.0f, ui::colors::kGold);
    ui::label(scene, gates, "GateSlash", {{115, 0}, {30, 90}}, "/", 48.0f);
    manager.Tchk = &ui::label(scene, gates, "Tchk", {{170, 0}, {90, 90}}, "0", 56.0f);

    ui::image(scene, *parts.canvas, "HealthIcon", {{-590, -70}, {70, 70}, {1, 1}}, "health");
    platform::Slider& health =
        ui::slider(scene, *parts.canvas, "HealthBar", {{-320, -70}, {440, 50}, {1, 1}}, 0.0f, 100.0f, 100.0f);
    parts.health = &health;
    // The bar keeps its uneven steps; a notch marks each one, and the pips under it count the
    // hits left.
    constexpr float kBarWidth = 440.0f;
    for (float step : game::JetSky_Colliders::kHealthAfterHit) {
        if (step <= 0.0f) continue;
        ui::image(scene, health.sceneObject(), "HealthNotch" + std::to_string(static_cast<int>(step)),
                  {{kBarWidth * (step / 100.0f - 0.5f), 0}, {6, 50}}, "flat", {0.05f, 0.08f, 0.12f, 0.9f});
    }
    auto& pips = health.sceneObject().addComponent<game::HealthPips>();
    pips.bar = &health;
    for (std::size_t i = 0; i < pips.pips.size(); ++i) {
        pips.pips[i] = &ui::image(scene, *parts.canvas, "HealthPip" + std::to_string(i),
                                  {{-392.0f + 48.0f * static_cast<float>(i), -112}, {40, 20}, {1, 1}}, "panel");
    }

    // Coins picked up in this race, beside the gates.
    SceneObject& coins = ui::panel(scene, *parts.canvas, "CoinPanel", {{590, -70}, {220, 110}, {0, 1}});
    ui::image(scene, coins, "CoinIcon", {{-60, 0}, {70, 70}}, "coin");
    parts.report->coinsText =
        &ui::label(scene, coins, "RaceCoinsText", {{35, 0}, {120, 90}}, "0", 56.0f, ui::colors::kGold);

    menuButton(scene, *parts.canvas, play, game::buttons::kPause.data(), {{-110, -180}, {160, 100}, {1, 1}}, "II");

    SceneObject& warning =
        ui::image(scene, *parts.canvas, "Warning", {{0, 185}, {240, 200}}, "warning", {1.0f, 0.3f, 0.2f, 1.0f})
            .sceneObject();
    // The sign flashes after an obstacle hit; its words say how many more hits wreck the jet ski.
    parts.report->warningText =
        &ui::label(scene, warning, "WarningText", {{0, -140}, {760, 70}}, "HIT!", 50.0f, ui::colors::kGold);
    warning.setActive(false);
    parts.warning = &warning;
    // Open water close ahead: a sign over the middle of the view, and a sound, before contact.
    SceneObject& edge = ui::panel(scene, *parts.canvas, "EdgeWarning", {{0, 200}, {980, 150}}, ui::colors::kStop);
    ui::label(scene, edge, "EdgeWarningTitle", {{0, 28}, {940, 76}}, "OPEN WATER AHEAD!", 60.0f);
    ui::label(scene, edge, "EdgeWarningText", {{0, -40}, {940, 50}}, "STEER BACK INTO THE LANE", 36.0f,
              ui::colors::kGold);
    edge.setActive(false);
    parts.edgeWarning = &edge;
    SceneObject& lowTime =
        ui::panel(scene, *parts.canvas, "Time_Counter", {{0, -200}, {760, 110}, {0.5f, 1}}, ui::colors::kStop);
    ui::label(scene, lowTime, "Time_CounterText", {{0, 0}, {720, 100}}, "HURRY UP! 10 SECONDS LEFT", 48.0f);
    lowTime.setActive(false);
    manager.Time_Counter = &lowTime;

    buildDriveControls(scene, parts);
    buildDriveHint(scene, parts);

    SceneObject* pauseBox = nullptr;
    SceneObject& pause = veiled(scene, parts, "Pause_Penal", {900, 620}, pauseBox);
    ui::label(scene, *pauseBox, "PauseTitle", {{0, 200}, {840, 140}}, "PAUSED", 90.0f, ui::colors::kGold);
    menuButton(scene, *pauseBox, play, game::buttons::kResume.data(), {{0, 20}, {360, 120}}, "RESUME", ui::colors::kGo);
    menuButton(scene, *pauseBox, play, game::buttons::kRestart.data(), {{-200, -170}, {300, 110}}, "RESTART");
    menuButton(scene, *pauseBox, play, game::buttons::kHome.data(), {{200, -170}, {300, 110}}, "HOME");
    play.Pause_Penal = &pause;

    // The confetti goes under the panels, so a panel always reads clearly over it.
    SceneObject& party = ui::image(scene, *parts.canvas, "particals", ui::kFullScreen, "confetti").sceneObject();
    party.setActive(false);
    parts.particals = &party;
    manager.Level_Fail =
        &failPanel(scene, parts, "Level_Fail", "TIME IS UP!", "The clock ran out before the finish.", nullptr, nullptr);
    // The hazard panel names its cause when it is shown: the fourth hit or open water.
    parts.failPanel =
        &failPanel(scene, parts, "Fail_panel", "WRECKED!", "", &parts.report->failTitle, &parts.report->failReason);
    parts.complete = &completionPanel(scene, parts);

    // Sounds of gates and coins come from here: the gates and coins leave the scene as they play.
    const struct {
        const char* name;
        const char* clip;
        platform::AudioSource** into;
    } sounds[] = {
        {"CheckpointSound", "checkpoint", &parts.checkpointSound}, {"CoinSound", "coin", &parts.coinSound},
        {"CompleteSound", "complete", &parts.completeSound},       {"HitSound", "hit", &parts.report->hitSound},
        {"SplashSound", "splash", &parts.report->splashSound},     {"FailSound", "fail", &parts.report->failSound},
        {"EdgeWarningSound", "warning", &parts.edgeWarningSound}};
    for (const auto& sound : sounds) {
        auto& source = scene.create(sound.name).addComponent<platform::AudioSource>();
        source.clip = sound.clip;
        *sound.into = &source;
    }
}

}  // namespace scenes
