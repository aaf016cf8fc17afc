#include "platform/engine/Engine.h"

namespace platform {

Engine::Engine(std::unique_ptr<Store> store)
    : store_(store ? std::move(store) : std::make_unique<MemoryStore>()),
      ads_(log_),
      android_(log_),
      scheduler_(time_),
      scenes_(log_),
      scene_(std::make_unique<Scene>(*this, -1)) {
    scene_->goLive();
}

Engine::~Engine() {
    scheduler_.clear();
    scene_.reset();
}

// The frame, in this order:
//  0. a scene load asked for between frames (a button the window clicked) happens first, so
//     the scene being left runs no further frame that could undo what the button set;
//  1. time advances by realSeconds times the time scale read now; the ads service ticks;
//  2. start() of every enabled, active, unstarted component, in creation order, repeated
//     until none is left;
//  3. fixed physics steps of scaled time (none at time scale 0), each followed by the
//     trigger callbacks of its new overlaps; a callback that sets the time scale to 0 ends
//     the steps of this frame;
//  4. update() of every started component, in creation order;
//  5. routines and delayed calls that are due resume;
//  6. lateUpdate() (the chase camera follows here);
//  7. objects destroyed during the frame leave the scene;
//  8. a scene load asked for during the frame happens.
void Engine::step(float realSeconds) {
    if (!(realSeconds >= 0.0f)) realSeconds = 0.0f;
    runPendingLoad();
    time_.beginFrame(realSeconds);
    ads_.update(time_.unscaledTime());
    scene_->runStartPhase();
    runPhysics();
    scene_->runUpdate();
    scheduler_.resumeDue();
    scene_->runLateUpdate();
    scene_->flushDestroyed();
    runPendingLoad();
}

void Engine::runPendingLoad() {
    const int index = scenes_.takePendingLoad();
    if (index < 0) return;
    if (const SceneBuilder* builder = scenes_.builder(index)) replaceScene(index, *builder);
}

void Engine::runPhysics() {
    physicsAccumulator_ += time_.deltaTime();
    int steps = 0;
    while (physicsAccumulator_ >= kFixedStep && steps < kMaxStepsPerFrame) {
        if (PhysicsStepper* physics = scene_->physicsStepper()) physics->step(kFixedStep);
        physicsAccumulator_ -= kFixedStep;
        ++steps;
        // A trigger froze time (a wreck): the rest of the frame is frozen too, and its time
        // is not made up when the game goes on.
        if (time_.timeScale() == 0.0f) {
            physicsAccumulator_ = 0.0f;
            return;
        }
    }
    if (steps == kMaxStepsPerFrame && physicsAccumulator_ >= kFixedStep) physicsAccumulator_ = 0.0f;
}

void Engine::setStore(std::unique_ptr<Store> store) {
    if (!store) return;
    // A file-backed book of bests writes through the old store's file: it goes with it.
    bests_ = std::make_unique<BestTimes>();
    store_ = std::move(store);
}

void Engine::loadSceneNow(int buildIndex) {
    if (const SceneBuilder* builder = scenes_.builder(buildIndex)) replaceScene(buildIndex, *builder);
}

Scene& Engine::buildScene(const SceneBuilder& builder, int buildIndex) {
    replaceScene(buildIndex, builder);
    return *scene_;
}

void Engine::replaceScene(int buildIndex, const SceneBuilder& builder) {
    scheduler_.clear();
    scene_.reset();
    // A scene load is a moment the player expects progress kept: the store syncs it to disk.
    store_->flush();
    physicsAccumulator_ = 0.0f;
    scene_ = std::make_unique<Scene>(*this, buildIndex);
    scenes_.setActiveSceneIndex(buildIndex);
    builder(*scene_);
    scene_->goLive();
    if (onSceneLoaded) onSceneLoaded(*scene_);
}

}  // namespace platform
