/*
 * Assembles the race scene by running the builders in a fixed order over one RaceParts. The
 * manager, report and play components come first, because the HUD and the jet skis reach them
 * through that struct. RaceParts itself is a local that ends with buildRaceScene, so what the race
 * needs later has to be stored in components.
 */
#include "scenes/RaceScene.h"

#include "game/progress/Keys.h"
#include "game/race/CameraShake.h"
#include "game/race/Game_Play.h"
#include "game/race/LevelTable.h"
#include "game/race/Level_Manager.h"
#include "game/race/RaceReport.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/MeshRenderer.h"
#include "scenes/SceneMath.h"
#include "scenes/UiBuilder.h"

namespace scenes {
namespace {

using platform::SceneObject;

// The three are there for the race set-up, hidden; only the stored level's carries its look,
// the one set-up will show: the other two are never shown in this scene.
void buildEnvironments(platform::Scene& scene, game::Level_Manager& manager) {
    const struct {
        const char* name;
        const char* mesh;
        game::Environment environment;
        SceneObject** field;
    } environments[] = {{"ForestEnvirnment", "env_forest", game::Environment::Forest, &manager.ForestEnvirnment},
                        {"CaveEnvirnment", "env_cave", game::Environment::Cave, &manager.CaveEnvirnment},
                        {"SeaEnvirnment", "env_sea", game::Environment::Sea, &manager.SeaEnvirnment}};
    // A stored level outside the table gives no row; then none of the three objects gets a mesh,
    // but all are still created, so the manager's fields are set either way.
    const auto row = game::levelRow(scene.engine().store().getInt(game::keys::kLevels));
    for (const auto& environment : environments) {
        SceneObject& object = scene.create(environment.name);
        if (row && row->environment == environment.environment)
            object.addComponent<platform::MeshRenderer>().mesh = environment.mesh;
        object.setActive(false);
        *environment.field = &object;
    }
}

// The camera starts above and behind the origin, with +Z as forward. The play object receives the
// camera object, and the report receives its shake.
void buildChaseCamera(platform::Scene& scene, RaceParts& parts) {
    SceneObject& cameraObject = scene.create("CarCamera");
    cameraObject.transform().setPosition({0.0f, 3.5f, -9.0f});
    auto& camera = cameraObject.addComponent<platform::Camera>();
    camera.fieldOfView = 62.0f;
    scene.setMainCamera(&camera);
    cameraObject.addComponent<platform::ChaseCamera>();
    parts.report->shake =
        &cameraObject.addComponent<game::CameraShake>();  // after the chase: it shakes the chased view
    parts.gamePlay->_carCamera = &cameraObject;
}

}  // namespace

void buildRaceScene(platform::Scene& scene) {
    RaceParts parts;
    SceneObject& managerObject = scene.create("GameManager");
    parts.manager = &managerObject.addComponent<game::Level_Manager>();
    parts.manager->time = 60.0f;  // a level outside the table still gets a clock
    parts.report = &managerObject.addComponent<game::RaceReport>();
    // The manager and the report point at each other, so both must exist before either link is
    // made.
    parts.manager->report = parts.report;
    parts.report->clock = parts.manager;
    SceneObject& playObject = scene.create("GamePlay");
    playObject.addComponent<platform::AudioSource>().clip = "click";
    parts.gamePlay = &playObject.addComponent<game::Game_Play>();

    buildEnvironments(scene, *parts.manager);
    buildRaceHud(scene, parts);
    // Comes after the HUD, whose pads are dereferenced here and whose health bar, signs and edge
    // sound are stored in each jet ski.
    buildJetSkis(scene, parts);
    buildChaseCamera(scene, parts);
    buildRaceCourses(scene, parts);
    buildBestRun(scene, parts);
    // Runs last, over the finished canvas: a button added after this would keep the font size it
    // was built with.
    ui::evenOutButtonLabels(*parts.canvas);
}

}  // namespace scenes
