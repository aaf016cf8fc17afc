#include <string>

#include "game/cosmetics/JetSkiPaint.h"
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
#include "scenes/JetSkiLooks.h"
#include "scenes/RaceScene.h"

namespace scenes {
namespace {

struct JetSkiTuning {
    float topSpeed;
    float acceleration;
    float turnRate;
};

// Vehicle index 0, 1, 2: each dearer jet ski is a little faster and turns a little better.
constexpr JetSkiTuning kTunings[3] = {
    {18.0f, 7.0f, 80.0f},
    {20.0f, 8.0f, 85.0f},
    {22.0f, 9.0f, 90.0f},
};

constexpr glm::vec4 kGold{1.0f, 0.80f, 0.25f, 1.0f};

platform::SceneObject& part(platform::Scene& scene, platform::SceneObject& parent, std::string name, glm::vec3 at,
                            glm::vec3 size, glm::vec4 color, platform::Material* material = nullptr) {
    platform::SceneObject& object = scene.create(std::move(name), &parent);
    object.transform().localPosition = at;
    object.transform().localScale = size;
    auto& mesh = object.addComponent<platform::MeshRenderer>();
    mesh.mesh = "box";
    mesh.color = color;
    mesh.material = material;
    return object;
}

// The shop's two extras, fitted to the hull and hidden until the paint component shows them.
void fitExtras(platform::Scene& scene, platform::SceneObject& ski, int vehicle, game::JetSkiPaint& paint) {
    const JetSkiLook& look = kJetSkiLooks[static_cast<std::size_t>(vehicle)];
    const std::string prefix = ski.name();
    platform::SceneObject& trim = scene.create(prefix + "GoldTrim", &ski);
    for (float side : {-1.0f, 1.0f}) {
        part(scene, trim, prefix + (side < 0 ? "GoldTrimLeft" : "GoldTrimRight"),
             {side * (0.92f * look.halfWidth + 0.02f), 0.62f * look.deckHeight, -0.05f * look.length},
             {0.05f, 0.07f, 0.62f * look.length}, kGold);
    }
    part(scene, trim, prefix + "GoldTrimNose", {0.0f, look.deckHeight + 0.1f, 0.36f * look.length},
         {0.3f, 0.05f, 0.16f * look.length}, kGold);
    trim.setActive(false);
    paint.goldTrim = &trim;

    platform::SceneObject& flag = scene.create(prefix + "RacingFlag", &ski);
    const float sternZ = -0.42f * look.length;
    part(scene, flag, prefix + "FlagPole", {0.0f, look.deckHeight + 0.75f, sternZ}, {0.05f, 1.5f, 0.05f},
         {0.85f, 0.85f, 0.88f, 1.0f});
    platform::Material& cloth = scene.createMaterial(
        prefix + "FlagCloth", &scene.createTexture(prefix + "FlagChecks", glm::vec3(1.0f), "checker"));
    part(scene, flag, prefix + "FlagCloth", {0.0f, look.deckHeight + 1.25f, sternZ - 0.36f}, {0.03f, 0.45f, 0.7f},
         glm::vec4(1.0f), &cloth);
    flag.setActive(false);
    paint.racingFlag = &flag;
}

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
        auto& paint = ski.addComponent<game::JetSkiPaint>();
        paint.vehicleIndex = i;
        paint.colours = jetSkiColourTextures(scene, i);
        mesh.material = &scene.createMaterial("JetSki" + std::to_string(i) + "Material", paint.colours.front());
        paint.material = mesh.material;
        fitExtras(scene, ski, i, paint);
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
        damage.report = parts.report;
        ski.setActive(false);
        parts.jetSkis.push_back(&ski);
    }
    parts.manager->Vichale = parts.jetSkis;
    parts.gamePlay->Vichale = parts.jetSkis;
}

}  // namespace scenes
