#pragma once
// The Controls panel: every action with its two keys and its gamepad button. Choosing one asks
// the front end for the next key or button press, which becomes the binding (a binding another
// action holds is swapped, a reserved key refused: the message line says which). "Reset to
// defaults" puts every binding back; Back (and Escape, whatever is bound) returns to Settings.
#include <array>
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/settings/ControlBindings.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace game {

class ControlsPanel : public platform::Component {
public:
    platform::SceneObject* Settings_Panel = nullptr;  // where Back returns to
    // The label of each action's key, second key and pad button, in kControlActions order.
    std::array<std::array<platform::Text*, 3>, platform::kControlActionCount> cells{};
    platform::Text* message = nullptr;

    void onEnable() override;
    void onDisable() override;
    void update() override;

    void Rebind(platform::ControlAction action, platform::BindingSlot slot);
    void ResetToDefaults();
    void Back();

private:
    void refresh();
    std::uint64_t shownRevision_ = ~std::uint64_t{0};
};

}  // namespace game
