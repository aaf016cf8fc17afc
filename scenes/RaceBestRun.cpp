// The race scene's best-run pieces: a recorder on each jet ski, the ghost of the best run and
// the best-time line of the completion panel.
#include <string>

#include "game/race/BestRunKeeper.h"
#include "game/race/DriveHint.h"
#include "game/race/GhostPlayer.h"
#include "game/race/GhostRecorder.h"
#include "platform/engine/Scene.h"
#include "platform/widgets/MeshRenderer.h"
#include "platform/widgets/Text.h"
#include "scenes/RaceScene.h"

namespace scenes {

void buildBestRun(platform::Scene& scene, RaceParts& parts) {
    for (std::size_t i = 0; i < parts.jetSkis.size(); ++i) {
        parts.jetSkis[i]->addComponent<game::GhostRecorder>().vehicle = static_cast<int>(i);
    }
    platform::SceneObject& ghost = scene.create("Ghost");
    auto& mesh = ghost.addComponent<platform::MeshRenderer>();
    mesh.mesh = "ghost0";
    mesh.color = {0.75f, 0.9f, 1.0f, kGhostOpacity};
    auto& player = ghost.addComponent<game::GhostPlayer>();
    ghost.setActive(false);

    auto& keeper = scene.create("BestRun").addComponent<game::BestRunKeeper>();
    keeper.jetSkis = parts.jetSkis;
    keeper.ghost = &player;
    keeper.bestValue = parts.bestTime;
    keeper.runValue = parts.runTime;
    if (parts.driveHint) parts.driveHint->ghost = &ghost;
    if (platform::SceneObject* caption = scene.find("BestTimeCaption")) {
        keeper.bestCaption = caption->getComponent<platform::Text>();
    }
}

}  // namespace scenes
