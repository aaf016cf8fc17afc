#pragma once
// Keeps the level's best run: when the player's jet ski finishes faster than ever before, its
// time, coins and path become the new best, and the completion panel says so (or shows the best
// beside this run). At the start it sends the best run's ghost onto the water, unless the player
// switched ghosts off or the stored path is damaged.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace game {

class GhostPlayer;
class GhostRecorder;

class BestRunKeeper : public platform::Component {
public:
    std::vector<platform::SceneObject*> jetSkis;  // the three jet skis, each with a GhostRecorder
    GhostPlayer* ghost = nullptr;
    // The completion panel's best-time row: "NEW BEST!" and by how much, or this run's time
    // beside the best.
    platform::Text* bestCaption = nullptr;
    platform::Text* bestValue = nullptr;
    platform::Text* runValue = nullptr;  // this run's own time, from the start to the finish

    void start() override;
    void update() override;

    // "18.80 s"
    static std::string formatSeconds(int millis);

private:
    void sendGhost();
    void finish();

    int level_ = 0;
    GhostRecorder* recorder_ = nullptr;
    bool done_ = false;
};

}  // namespace game
