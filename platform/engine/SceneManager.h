#pragma once
// The scenes the game can load, by build index, and the load asked for during a frame, which
// the engine carries out at the frame's end. Components reach it as engine().scenes().
#include <functional>
#include <map>

namespace platform {

class Log;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    explicit SceneManager(Log& log) : log_(log) {}

    void registerScene(int buildIndex, SceneBuilder builder);
    bool hasScene(int buildIndex) const { return builders_.count(buildIndex) > 0; }
    // Takes effect at the end of the current frame (asked for between frames, at the start of
    // the next); an unknown index is logged and ignored.
    void loadScene(int buildIndex);
    int activeSceneIndex() const { return active_; }

    // Engine side: the builder of a scene to load now (null and logged when unknown), the
    // load asked for during the frame (-1 for none), and the index of the scene that went live.
    const SceneBuilder* builder(int buildIndex) const;
    int takePendingLoad();
    void setActiveSceneIndex(int buildIndex) { active_ = buildIndex; }

private:
    Log& log_;
    std::map<int, SceneBuilder> builders_;
    int pending_ = -1;
    int active_ = -1;
};

}  // namespace platform
