#pragma once
// What the desktop needs to know about the loaded scene: its steering pads and the menu's level
// lists with their waters cards, found by object name, and the jet ski the chase camera follows
// (for the engine hum). Looked up once per
// scene load; holds no game rule.
#include <array>

#include "frontend/desktop/ControlMap.h"

namespace platform {
class Button;
class ChaseCamera;
class Scene;
class SceneObject;
}  // namespace platform

namespace frontend {

class SceneControls {
public:
    // Pads in the order Left, Right, Throttle, Brake; a scene without them leaves nullptrs.
    static constexpr std::array<Control, 4> kPadDirections{Control::Left, Control::Right, Control::Up, Control::Down};

    void sceneLoaded(platform::Scene& scene);
    void clear();

    platform::Button* pad(Control direction) const;
    const std::array<platform::Button*, 4>& pads() const { return pads_; }

    // The waters card that opens the level list on show; nullptr when no list is shown.
    platform::Button* cardOfShownList() const;

    // Speed of the followed jet ski in metres per second; false when none is followed.
    bool followedSpeed(float& speed) const;

private:
    std::array<platform::Button*, 4> pads_{};
    struct ListCard {
        const platform::SceneObject* list = nullptr;
        platform::Button* card = nullptr;
    };
    std::array<ListCard, buttons::kLevelListCards.size()> listCards_{};
    platform::ChaseCamera* camera_ = nullptr;
};

// The first object of the scene with this name that carries a Button.
platform::Button* findButton(const platform::Scene& scene, std::string_view name);

}  // namespace frontend
