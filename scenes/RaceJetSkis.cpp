/*
 * Builds the race's three jet skis, all hidden, and hands the finished list to the manager and the
 * play object. The work leans on RaceParts: the pads, health bar, warning signs, edge sound and
 * report must already be in it, so the HUD is built first. For each vehicle index the code joins a
 * look, a material, a body with a box collider, a controller tuned from kTunings, and the damage
 * and edge-warning components. The shop extras are small boxes parented to the hull, which the
 * paint component reaches through two pointers.
 */
#include <string>

#include "game/cosmetics/JetSkiPaint.h"
#include "game/race/EdgeWarning.h"
#include "game/race/Game_Play.h"
#include "game/race/JetSky_Colliders.h"
#include "game/race/Level_Manager.h"
#include "game/race/RaceScene.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/JetSkiController.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/MeshRenderer.h"
#include "scenes/JetSkiLooks.h"
#include "scenes/RaceScene.h"

namespace scenes {
namespace {

// One row of kTunings; buildJetSkis copies its three numbers unchanged into the jet ski's
// JetSkiController.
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

// Adds one coloured box under parent. Both at and size are in the parent's local space, since they
// become the local position and scale, so the box follows the jet ski as it moves.
platform::SceneObject& part(platform::Scene& scene, platform::SceneObject& parent, std::string name, glm::vec3 at,
                            glm::vec3 size, glm::vec4 color) {
    platform::SceneObject& object = scene.create(std::move(name), &parent);
    object.transform().localPosition = at;
    object.transform().localScale = size;
    auto& mesh = object.addComponent<platform::MeshRenderer>();
    mesh.mesh = "box";
    mesh.color = color;
    return object;
}

// The shop's two extras, fitted to the hull and hidden until the paint component shows them:
// gold rails along both sides and across the stern (seen from the chase camera), and a
// chequered flag on a pole behind the seat.
void fitExtras(platform::Scene& scene, platform::SceneObject& ski, int vehicle, game::JetSkiPaint& paint) {
    // There is no range check here: vehicle has to be a valid index into kJetSkiLooks, and
    // buildJetSkis passes 0 to 2.
    const JetSkiLook& look = kJetSkiLooks[static_cast<std::size_t>(vehicle)];
    // The jet ski's own name starts each part's name, as in "JetSki1GoldTrimLeft", so the parts of
    // the three jet skis stay distinct.
    const std::string prefix = ski.name();
    // Forward is +Z, so the stern lies at negative z: a look 3 long gives -1.35.
    const float sternZ = -0.45f * look.length;
    const float railY = 0.62f * look.deckHeight;
    platform::SceneObject& trim = scene.create(prefix + "GoldTrim", &ski);
    for (float side : {-1.0f, 1.0f}) {
        part(scene, trim, prefix + (side < 0 ? "GoldTrimLeft" : "GoldTrimRight"),
             {side * (0.9f * look.halfWidth + 0.03f), railY, -0.05f * look.length}, {0.08f, 0.1f, 0.7f * look.length},
             kGold);
    }
    part(scene, trim, prefix + "GoldTrimStern", {0.0f, 0.8f * look.deckHeight, sternZ - 0.02f},
         {1.6f * look.halfWidth, 0.1f, 0.08f}, kGold);
    // The three rails share this one parent, so the paint component needs a single pointer for all
    // of them.
    trim.setActive(false);
    paint.goldTrim = &trim;

    platform::SceneObject& flag = scene.create(prefix + "RacingFlag", &ski);
    const float poleZ = sternZ + 0.35f;
    // The pole is 1.6 tall and placed by its centre, 0.8 below the top, so its foot meets the
    // deck: with a deckHeight of 0.5 the top is at 2.1 and the centre at 1.3.
    const float poleTop = look.deckHeight + 1.6f;
    part(scene, flag, prefix + "FlagPole", {0.45f * look.halfWidth, poleTop - 0.8f, poleZ}, {0.05f, 1.6f, 0.05f},
         {0.85f, 0.85f, 0.88f, 1.0f});
    // The cloth is a grid of chequers across the jet ski, so that the camera behind it sees
    // the cloth, not its edge.
    constexpr int kColumns = 4;
    constexpr int kRows = 3;
    constexpr float kChequer = 0.2f;
    // Centre of the top chequer beside the pole. The 0.03 clears half the pole's 0.05 thickness,
    // and the half chequers turn the cloth's corner into a centre.
    const glm::vec3 corner{0.45f * look.halfWidth + 0.03f + 0.5f * kChequer, poleTop - 0.5f * kChequer, poleZ};
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Chequers that share an edge differ by one in row + column, so their colours
            // alternate: (0,0) is white, (0,1) and (1,0) are dark.
            const bool white = (row + column) % 2 == 0;
            part(scene, flag, prefix + "FlagChequer" + std::to_string(row * kColumns + column),
                 corner + glm::vec3(kChequer * static_cast<float>(column), -kChequer * static_cast<float>(row), 0.0f),
                 {kChequer, kChequer, 0.03f}, white ? glm::vec4(1.0f) : glm::vec4(0.05f, 0.05f, 0.06f, 1.0f));
        }
    }
    flag.setActive(false);
    paint.racingFlag = &flag;
}

}  // namespace

void buildJetSkis(platform::Scene& scene, RaceParts& parts) {
    platform::Button* pads[4] = {};
    // The order is that of parts.controls: left, right, throttle, brake. All three jet skis are
    // wired to these same four buttons.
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
        // Each jet ski has its own material, so a change to one leaves the others as they are.
        // front() needs at least one colour texture in the list.
        mesh.material = &scene.createMaterial("JetSki" + std::to_string(i) + "Material", paint.colours.front());
        paint.material = mesh.material;
        fitExtras(scene, ski, i, paint);
        ski.addComponent<platform::RigidBody>();
        auto& hull = ski.addComponent<platform::Collider>();
        hull.shape = platform::Collider::Shape::Box;
        // All three share this hull size; it does not follow the dimensions in kJetSkiLooks.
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
        auto& edge = ski.addComponent<game::EdgeWarning>();
        edge.sign = parts.edgeWarning;
        edge.sound = parts.edgeWarningSound;
        edge.report = parts.report;
        ski.setActive(false);
        // Pushed in index order, so parts.jetSkis[i] is the jet ski of vehicle i.
        parts.jetSkis.push_back(&ski);
    }
    parts.manager->Vichale = parts.jetSkis;
    parts.gamePlay->Vichale = parts.jetSkis;
}

}  // namespace scenes
