/*
 * Shows the control bindings as a grid of text cells and passes the player's clicks to the
 * engine's settings. The bindings, the message and the pending question all live in those
 * settings; the panel keeps just the revision it last drew, and update redraws when that number
 * differs.
 */
#include "game/menu/ControlsPanel.h"

#include "game/menu/MenuSteps.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Text.h"

namespace game {

void ControlsPanel::onEnable() {
    engine().settings().setMessage("Choose a binding, then press the key or button for it");
}

// Leaving the panel leaves no question open.
void ControlsPanel::onDisable() {
    if (engine().settings().listening()) engine().settings().cancelListening();
}

void ControlsPanel::update() {
    if (engine().settings().revision() != shownRevision_) refresh();
}

void ControlsPanel::refresh() {
    platform::PlayerSettings& settings = engine().settings();
    // Recorded before drawing, so update stays idle until the revision changes again.
    shownRevision_ = settings.revision();
    const auto& listening = settings.listening();
    for (std::size_t row = 0; row < cells.size(); ++row) {
        // Rows follow kControlActions and columns kBindingSlots, so cells must be filled in that
        // same order and have no more rows than there are actions.
        const platform::ControlAction action = platform::kControlActions[row].action;
        for (std::size_t column = 0; column < platform::kBindingSlots.size(); ++column) {
            platform::Text* cell = cells[row][column];
            if (!cell) continue;
            const platform::BindingSlot slot = platform::kBindingSlots[column];
            // The cell being rebound shows the prompt in place of its binding; an unbound one
            // shows a dash.
            if (listening && listening->action == action && listening->slot == slot) {
                cell->setText(slot == platform::BindingSlot::Pad ? "PRESS A BUTTON" : "PRESS A KEY");
                continue;
            }
            const std::string& name = settings.values().bindings.at(action, slot);
            cell->setText(name.empty() ? "-" : name);
        }
    }
    if (message) message->setText(settings.message());
}

void ControlsPanel::Rebind(platform::ControlAction action, platform::BindingSlot slot) {
    menu::playSoundOf(&sceneObject());
    engine().settings().listen({action, slot});
    engine().settings().setMessage(slot == platform::BindingSlot::Pad ? "Press a gamepad button (any key gives up)"
                                                                      : "Press a key (Escape gives up)");
}

void ControlsPanel::ResetToDefaults() {
    menu::playSoundOf(&sceneObject());
    platform::PlayerSettings& settings = engine().settings();
    // A pending question is dropped before the defaults go in, so no later key press answers it
    // and overwrites one of them.
    if (settings.listening()) settings.cancelListening();
    settings.edit().bindings = platform::ControlBindings::defaults();
    settings.setMessage("Every control is back to its default");
}

void ControlsPanel::Back() {
    // The click sound belongs to this object, so it is played before the object is hidden.
    menu::playSoundOf(&sceneObject());
    menu::hide(&sceneObject());
    menu::show(Settings_Panel);
}

}  // namespace game
