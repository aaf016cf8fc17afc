/*
 * Measures the player's run against the level's stored best. start() settles the level, the
 * recorder to watch and the opening labels, then sends out the ghost. update() polls that recorder
 * until it reports the finish, and finish() then runs once to fill in the panel and store a faster
 * run.
 */
#include "game/race/BestRunKeeper.h"

#include <cmath>
#include <cstdio>

#include "game/progress/Keys.h"
#include "game/race/GhostPlayer.h"
#include "game/race/GhostRecorder.h"
#include "game/race/LevelTable.h"
#include "game/race/SceneData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/widgets/MeshRenderer.h"

namespace game {

std::string BestRunKeeper::formatSeconds(int millis) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(millis) / 1000.0);
    return text;
}

void BestRunKeeper::start() {
    level_ = store().getInt(keys::kLevels);
    // Without a level row recorder_ stays null, so update() never reaches finish() and nothing is
    // stored.
    if (!levelRow(level_)) return;
    for (platform::SceneObject* jetSki : jetSkis) {
        if (jetSki && jetSki->activeInHierarchy()) recorder_ = jetSki->getComponent<GhostRecorder>();
    }
    const platform::BestRun* best = engine().bests().best(level_);
    setLabel(bestValue, best ? formatSeconds(best->millis) : "-");
    setLabel(runValue, "-");  // until the jet ski finishes
    sendGhost();
}

void BestRunKeeper::sendGhost() {
    const platform::BestRun* best = engine().bests().best(level_);
    if (!ghost || !best || best->ghost.empty() || !engine().settings().values().ghost) return;
    std::string why;
    std::optional<GhostTrack> track = GhostTrack::decode(best->ghost, &why);
    if (!track) {
        log().line("Ghost of level " + std::to_string(level_) + " cannot be read (" + why + "); racing without it");
        return;
    }
    // Done before play(), because the track is moved away there; vehicle 2 gives "ghost2".
    if (auto* mesh = ghost->sceneObject().getComponent<platform::MeshRenderer>()) {
        mesh->mesh = "ghost" + std::to_string(track->vehicle);
    }
    ghost->play(std::move(*track));
}

void BestRunKeeper::update() {
    if (!done_ && recorder_ && recorder_->finished()) finish();
}

void BestRunKeeper::finish() {
    done_ = true;
    // Rounded to the nearest millisecond; a plain cast would cut 18799.99 to 18799.
    const int millis =
        static_cast<int>(std::lround(recorder_->steps() * static_cast<double>(platform::Engine::kFixedStep) * 1000.0));
    platform::BestTimes& bests = engine().bests();
    const platform::BestRun* best = bests.best(level_);
    setLabel(runValue, formatSeconds(millis));
    // An equal time keeps the old best.
    if (best && best->millis <= millis) {
        setLabel(bestCaption, "BEST TIME");
        setLabel(bestValue, formatSeconds(best->millis));
        return;
    }
    // This run's row shows the new best; the best row says by how much it beat the old one.
    setLabel(bestCaption, "NEW BEST!");
    // An old best of 61240 and a run of 60000 read "1.24 s FASTER"; a first run shows its own
    // time. Built before keep() stores the new run, while best still gives the old time.
    setLabel(bestValue, best ? formatSeconds(best->millis - millis) + " FASTER" : formatSeconds(millis));
    bests.keep(level_, {millis, recorder_->coins(), recorder_->track().encode()});
}

}  // namespace game
