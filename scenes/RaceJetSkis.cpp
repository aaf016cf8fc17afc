#include <string>

#include "game/platform/engine/Scene.h"
#include "game/platform/physics/Collider.h"
#include "game/platform/physics/RigidBody.h"
#include "game/platform/vehicle/JetSkiController.h"
#include "game/platform/widgets/Button.h"
#include "game/platform/widgets/MeshRenderer.h"
#include "game/race/Game_Play.h"
#include "game/race/JetSky_Colliders.h"
#include "game/race/Level_Manager.h"
#include "game/race/RaceScene.h"
#include "scenes/RaceScene.h"

namespace scenes {
namespace {

struct JetSkiTuning {
    float topSpeed;
    float acceleration;
    float turnRate;
    glm::vec3 color;
    const char* pattern;
};

// Vehicle index 0, 1, 2: each dearer jet ski is a little faster and turns a little better.
constexpr JetSkiTuning kTunings[3] = {
    {18.0f, 7.0f, 80.0f, {0.90f, 0.20f, 0.15f}, "plain"},
    {20.0f, 8.0f, 85.0f, {0.10f, 0.75f, 0.45f}, "plain"},
    {22.0f, 9.0f, 90.0f, {0.98f, 0.85f, 0.20f}, "flames"},
};

}  // namespace

void buildJetSkis(platform::Scene& scene, RaceParts& parts) {
    platform::Button* pads[4] = {};
    for (int i = 0; i < 4; ++i) pads[i] = parts.controls[i]->getComponent<platform::Button>();
    for (int i = 0; i < 3; ++i) {
        const JetSkiTuning& tuning = kTunings[i];
        platform::SceneObject& ski = scene.create("JetSki" + std::to_string(i));
        ski.setTag(std::string(game::kPlayerTag));
        auto& mesh = ski.addComponent<platform::MeshRenderer>();
        mesh.mesh = "jetski" + std::to_string(i);
        mesh.material = &scene.createMaterial("JetSki" + std::to_string(i) + "Material",
                                              &scene.createTexture("JetSki" + std::to_string(i) + "Paint",
                                                                   tuning.color, tuning.pattern));
        ski.addComponent<platform::RigidBody>();
        auto& hull = ski.addComponent<platform::Collider>();
        hull.shape = platform::Collider::Shape::Box;
        hull.size = {1.2f, 1.0f, 3.0f};
        auto& drive = ski.addComponent<platform::JetSkiController>();
        drive.topSpeed = tuning.topSpeed;
        drive.acceleration = tuning.acceleration;
        drive.turnRate = tuning.turnRate;
        drive.left = pads[0];
        drive.right = pads[1];
        drive.throttle = pads[2];
        drive.brake = pads[3];
        auto& damage = ski.addComponent<game::JetSky_Colliders>();
        damage.Fail_panel = parts.failPanel;
        damage.Warning = parts.warning;
        damage.sliderhealth = parts.health;
        ski.setActive(false);
        parts.jetSkis.push_back(&ski);
    }
    parts.manager->Vichale = parts.jetSkis;
    parts.gamePlay->Vichale = parts.jetSkis;
}

}  // namespace scenes
