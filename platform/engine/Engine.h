#pragma once
// Owns the services that outlive a scene and the current scene, and runs the frame loop.
#include <functional>
#include <memory>

#include "platform/ads/AdsService.h"
#include "platform/android/AndroidBridge.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scheduler.h"
#include "platform/services/Audio.h"
#include "platform/services/Device.h"
#include "platform/services/Input.h"
#include "platform/services/Log.h"
#include "platform/services/Screen.h"
#include "platform/services/Time.h"
#include "platform/services/VehicleKit.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/store/BestTimes.h"
#include "platform/store/Store.h"

namespace platform {

class Engine {
public:
    static constexpr float kFixedStep = 0.02f;    // seconds of scaled time per physics step
    static constexpr int kMaxStepsPerFrame = 12;  // a stalled frame never spirals

    // Without a store the engine keeps its keys in memory.
    explicit Engine(std::unique_ptr<Store> store = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame of `realSeconds`; the order of its phases is written down in Engine.cpp.
    void step(float realSeconds);

    // Scenes by build index; these four pass on to scenes().
    void registerScene(int buildIndex, SceneBuilder builder) { scenes_.registerScene(buildIndex, std::move(builder)); }
    // Takes effect at the end of the current frame; asked for between frames, at the start of the next.
    void loadScene(int buildIndex) { scenes_.loadScene(buildIndex); }
    int activeSceneIndex() const { return scenes_.activeSceneIndex(); }
    bool hasScene(int buildIndex) const { return scenes_.hasScene(buildIndex); }
    void loadSceneNow(int buildIndex);  // start-up, and tests
    // Builds an unregistered scene at once (tests): the builder runs, then the scene goes live.
    Scene& buildScene(const SceneBuilder& builder, int buildIndex = -1);
    Scene& scene() { return *scene_; }
    SceneManager& scenes() { return scenes_; }

    Time& time() { return time_; }
    Store& store() { return *store_; }
    // Replaces the store; the log given to a file store is this engine's, so it lives as long.
    void setStore(std::unique_ptr<Store> store);
    Log& log() { return log_; }
    // Each level's best run; in memory unless a file-backed book is set. Replacing the store
    // puts an empty book in memory in its place, since a file-backed one writes through it.
    BestTimes& bests() { return *bests_; }
    void setBests(std::unique_ptr<BestTimes> bests) {
        if (bests) bests_ = std::move(bests);
    }
    Audio& audio() { return audio_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    Device& device() { return device_; }
    AdsService& ads() { return ads_; }
    VehicleKit& vehicleKit() { return vehicleKit_; }
    AndroidBridge& android() { return android_; }
    PlayerSettings& settings() { return settings_; }
    Scheduler& scheduler() { return scheduler_; }

    // Called after every scene load, e.g. by the front end to rebuild its GPU data.
    std::function<void(Scene&)> onSceneLoaded;

private:
    void replaceScene(int buildIndex, const SceneBuilder& builder);
    void runPendingLoad();
    void runPhysics();

    Time time_;
    Log log_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<BestTimes> bests_ = std::make_unique<BestTimes>();  // written through the store's file
    Audio audio_;
    Input input_;
    Screen screen_;
    Device device_;
    AdsService ads_;
    VehicleKit vehicleKit_;
    AndroidBridge android_;
    PlayerSettings settings_;
    Scheduler scheduler_;
    SceneManager scenes_;
    std::unique_ptr<Scene> scene_;
    float physicsAccumulator_ = 0.0f;
};

}  // namespace platform
