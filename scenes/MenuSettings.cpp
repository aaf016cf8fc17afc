// The main menu's Settings button and its two panels, Settings and Controls.
#include <string>

#include "game/menu/ControlsPanel.h"
#include "game/menu/LevelBests.h"
#include "game/menu/Main_Menu.h"
#include "game/menu/SettingsPanel.h"
#include "scenes/MenuScene.h"
#include "scenes/UiBuilder.h"

namespace scenes {
namespace {

using platform::SceneObject;
using ui::Place;

constexpr float kLabelX = -330.0f;
constexpr float kValueX = 260.0f;
// Rows in buildSettingsPanels stand 84 apart, from y 320 down to -268; a height of 76 leaves 8
// units between neighbours, so a taller row needs new y values there too.
constexpr float kRowHeight = 76.0f;  // eight rows between the title and the Controls button
// On a tall window the binding table takes narrower columns, so that it can grow as much as
// the other pages.
constexpr float kPortraitActionX = -480.0f;
// With this width the action column spans -645 to -315 and the cells run from -295 to 645: the
// table is 1290 wide and centred, with gaps of 20 between columns.
constexpr float kPortraitActionWidth = 330.0f;
constexpr float kPortraitColumns[3] = {-145.0f, 175.0f, 495.0f};
constexpr float kPortraitCellWidth = 300.0f;

// Relies on ui::button putting the caption first among the button's children. Neither the child
// nor its Text is checked, so a different child in front would break the callers.
platform::Text& buttonLabel(platform::Button& button) {
    return *button.sceneObject().children().front()->getComponent<platform::Text>();
}

// One row of the Settings panel: its name, and a button showing the value that changes it.
platform::Text& settingRow(platform::Scene& scene, SceneObject& panel, const char* name, const char* caption, float y,
                           game::SettingsPanel& settings, void (game::SettingsPanel::*change)()) {
    ui::label(scene, panel, std::string(name) + "Caption", {{kLabelX, y}, {560, kRowHeight}}, caption, 46.0f);
    // Starts without text: the Text returned below goes into one of the SettingsPanel's value
    // pointers, through which the current value can be written.
    platform::Button& value = ui::button(scene, panel, name, {{kValueX, y}, {420, kRowHeight}}, "");
    // The member pointer is copied, while settings is held by reference, so the SettingsPanel has
    // to live as long as the button. Both belong to the scene, not to this function.
    value.onClick.push_back([&settings, change] { (settings.*change)(); });
    return buttonLabel(value);
}

// A row of the Settings panel for a volume: its name, "-", the value and "+".
platform::Text& volumeRow(platform::Scene& scene, SceneObject& panel, const char* name, const char* caption, float y,
                          game::SettingsPanel& settings, void (game::SettingsPanel::*down)(),
                          void (game::SettingsPanel::*up)()) {
    ui::label(scene, panel, std::string(name) + "Caption", {{kLabelX, y}, {560, kRowHeight}}, caption, 46.0f);
    // Centres 270 apart: half the value's 400 plus half the button's 100 is 250, which leaves 20
    // units on each side. Widening the value means moving both buttons.
    ui::button(scene, panel, std::string(name) + "Down", {{kValueX - 270, y}, {100, kRowHeight}}, "-")
        .onClick.push_back([&settings, down] { (settings.*down)(); });
    platform::Text& value =
        ui::label(scene, panel, std::string(name) + "Value", {{kValueX, y}, {400, kRowHeight}}, "", 46.0f);
    ui::button(scene, panel, std::string(name) + "Up", {{kValueX + 270, y}, {100, kRowHeight}}, "+")
        .onClick.push_back([&settings, up] { (settings.*up)(); });
    return value;
}

// Builds the table of key bindings as a second full-screen panel, hidden at first, and hands it
// back so that the Settings panel can open it. The given settingsPanel is stored as the place to
// go back to, so it must exist before this runs.
SceneObject& buildControlsPanel(platform::Scene& scene, SceneObject& canvas, SceneObject& settingsPanel) {
    SceneObject& panel = ui::panel(scene, canvas, "Controls_Panel", ui::kFullScreen, ui::colors::kScreen);
    ui::portrait(panel, ui::kPortraitScale);
    auto& controls = panel.addComponent<game::ControlsPanel>();
    controls.Settings_Panel = &settingsPanel;
    ui::label(scene, panel, "ControlsTitle", {{0, 470}, {1000, 100}}, "CONTROLS", 76.0f, ui::colors::kGold);
    const float columns[3] = {-60.0f, 300.0f, 660.0f};
    const char* headings[3] = {"KEY", "ALSO", "GAMEPAD"};
    for (int c = 0; c < 3; ++c) {
        SceneObject& heading = ui::label(scene, panel, std::string("ControlsHeading") + headings[c],
                                         {{columns[c], 395}, {320, 50}}, headings[c], 34.0f, ui::colors::kGold)
                                   .sceneObject();
        // Scale 1 because the whole panel already carries kPortraitScale; here the tall layout
        // changes positions and widths alone.
        ui::portrait(heading, {{kPortraitColumns[c], 395}, {kPortraitCellWidth, 50}}, 1.0f);
    }
    for (std::size_t row = 0; row < platform::kControlActions.size(); ++row) {
        const platform::ControlActionInfo& info = platform::kControlActions[row];
        // Row 0 lies at 330, row 1 at 267, row 10 at -300. A row 11 would land on -363 and run
        // into the message line at -385, so a longer action list needs a smaller step.
        const float y = 330.0f - 63.0f * static_cast<float>(row);
        SceneObject& name = ui::label(scene, panel, "Action_" + std::string(info.id), {{-560, y}, {420, 56}},
                                      std::string(info.label), 34.0f)
                                .sceneObject();
        ui::portrait(name, {{kPortraitActionX, y}, {kPortraitActionWidth, 56}}, 1.0f);
        // columns and kPortraitColumns hold three entries each and are indexed by binding slot
        // here, so there may be at most three slots. controls.cells has to cover every row and
        // column as well.
        for (std::size_t column = 0; column < platform::kBindingSlots.size(); ++column) {
            const platform::BindingSlot slot = platform::kBindingSlots[column];
            platform::Button& cell =
                ui::button(scene, panel, "Bind_" + std::string(info.id) + "_" + std::string(platform::idOf(slot)),
                           {{columns[column], y}, {340, 56}}, "-");
            const platform::ControlAction action = info.action;
            // action and slot are captured by value, so each cell keeps its own pair after the
            // loop has moved on.
            cell.onClick.push_back([&controls, action, slot] { controls.Rebind(action, slot); });
            ui::portrait(cell.sceneObject(), {{kPortraitColumns[column], y}, {kPortraitCellWidth, 56}}, 1.0f);
            if (row == 0 && column == 0) ui::mainAction(cell);
            controls.cells[row][column] = &buttonLabel(cell);
        }
    }
    controls.message = &ui::label(scene, panel, "ControlsMessage", {{0, -385}, {1700, 60}}, "", 34.0f);
    ui::portrait(controls.message->sceneObject(), {{0, -385}, {1300, 60}}, 1.0f);
    // Beside the advert banner, which takes the middle of the bottom edge.
    platform::Button& reset =
        ui::button(scene, panel, "ControlsReset", {{-660, -470}, {480, 90}}, "RESET TO DEFAULTS", ui::colors::kStop);
    reset.onClick.push_back([&controls] { controls.ResetToDefaults(); });
    ui::portrait(reset.sceneObject(), {0, -640}, 1.0f);  // a tall window has room under the table
    ui::button(scene, panel, "ControlsBack", {{140, -90}, {220, 100}, {0, 1}}, "BACK").onClick.push_back([&controls] {
        controls.Back();
    });
    panel.setActive(false);
    return panel;
}

}  // namespace

// Needs canvas, mainPanel and menu set in panels. The menu's SoundOn and SoundOff are copied here,
// so they have to be assigned beforehand.
void buildSettingsPanels(platform::Scene& scene, MenuPanels& panels) {
    SceneObject& panel = ui::panel(scene, *panels.canvas, "Settings_Panel", ui::kFullScreen, ui::colors::kScreen);
    ui::portrait(panel, ui::kPortraitScale);
    // The component sits on a parentless object of its own, not on the panel, so hiding the panel
    // does not switch it off and the main panel's button can still call Open().
    auto& settings = scene.create("SettingsMenu").addComponent<game::SettingsPanel>();
    settings.Settings_Panel = &panel;
    settings.Main_Penal = panels.mainPanel;
    settings.SoundOn = panels.menu->SoundOn;
    settings.SoundOff = panels.menu->SoundOff;
    ui::label(scene, panel, "SettingsTitle", {{0, 420}, {1000, 120}}, "SETTINGS", 84.0f, ui::colors::kGold);

    // volumeRow returns the value's text and not the "-" button, which here has to be passed to
    // ui::mainAction, so this row is written out. Its offsets repeat volumeRow's and should change
    // with them.
    ui::label(scene, panel, "VolumeCaption", {{kLabelX, 320}, {560, kRowHeight}}, "SOUND VOLUME", 46.0f);
    ui::mainAction(ui::button(scene, panel, "VolumeDown", {{kValueX - 270, 320}, {100, kRowHeight}}, "-"))
        .onClick.push_back([&settings] { settings.VolumeDown(); });
    settings.volumeValue = &ui::label(scene, panel, "VolumeValue", {{kValueX, 320}, {400, kRowHeight}}, "", 46.0f);
    ui::button(scene, panel, "VolumeUp", {{kValueX + 270, 320}, {100, kRowHeight}}, "+").onClick.push_back([&settings] {
        settings.VolumeUp();
    });
    settings.musicValue = &volumeRow(scene, panel, "Music", "MUSIC VOLUME", 236, settings,
                                     &game::SettingsPanel::MusicDown, &game::SettingsPanel::MusicUp);
    settings.effectsValue = &volumeRow(scene, panel, "Effects", "EFFECTS VOLUME", 152, settings,
                                       &game::SettingsPanel::EffectsDown, &game::SettingsPanel::EffectsUp);
    settings.fullscreenValue =
        &settingRow(scene, panel, "Fullscreen", "FULLSCREEN", 68, settings, &game::SettingsPanel::ToggleFullscreen);
    settings.vsyncValue =
        &settingRow(scene, panel, "Vsync", "VERTICAL SYNC", -16, settings, &game::SettingsPanel::ToggleVsync);
    settings.pictureValue =
        &settingRow(scene, panel, "Picture", "PICTURE QUALITY", -100, settings, &game::SettingsPanel::NextPicture);
    settings.ghostValue =
        &settingRow(scene, panel, "GhostSetting", "BEST-RUN GHOST", -184, settings, &game::SettingsPanel::ToggleGhost);
    settings.steeringValue = &settingRow(scene, panel, "SteeringSetting", "RACES START ON", -268, settings,
                                         &game::SettingsPanel::ToggleSteering);
    ui::button(scene, panel, "ControlsButton", {{0, -372}, {420, 100}}, "CONTROLS", ui::colors::kGo)
        .onClick.push_back([&settings] { settings.OpenControls(); });
    ui::button(scene, panel, "SettingsBack", {{140, -90}, {220, 100}, {0, 1}}, "BACK").onClick.push_back([&settings] {
        settings.Back();
    });
    settings.Controls_Panel = &buildControlsPanel(scene, *panels.canvas, panel);
    panel.setActive(false);

    platform::Button& open =
        ui::button(scene, *panels.mainPanel, "SettingsButton", {{-350, -80}, {220, 100}, {1, 1}}, "SETTINGS");
    open.onClick.push_back([&settings] { settings.Open(); });
    ui::portrait(open.sceneObject(), ui::kPortraitTopRight - glm::vec2(320.0f, 0.0f), ui::kPortraitScale, {1, 1});
}

// Attaches one empty label to each level button, found by its name. The size of labels sets how
// many levels are looked up.
void addLevelBests(platform::Scene& scene, MenuPanels& panels) {
    auto& bests = panels.canvas->addComponent<game::LevelBests>();
    for (int level = 1; level <= static_cast<int>(bests.labels.size()); ++level) {
        SceneObject* button = scene.find("Level" + std::to_string(level));
        // A level without a button is passed over and its entry in labels keeps its initial value,
        // so a reader of labels must allow for gaps.
        if (!button) continue;
        // Levels count from 1 and labels from 0: Level1 fills labels[0]. Anchor {0.5, 0} ties the
        // line to the middle of the button's lower edge, 30 units up.
        bests.labels[static_cast<std::size_t>(level - 1)] =
            &ui::label(scene, *button, "Best" + std::to_string(level), {{0, 30}, {230, 44}, {0.5f, 0}}, "", 30.0f,
                       ui::colors::kGold);
    }
}

}  // namespace scenes
