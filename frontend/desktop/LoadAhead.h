#pragma once
// What the next frames and the next scene will need from the CPU, made on a thread of its
// own, in the order asked, into the process-wide caches that are asked later: generated meshes
// (sharedMesh), and whatever the executable hands over (it parses the course files into
// theirs). Whatever is not made yet when it is asked for is made by the asker, once; a thread
// asking for what this one is making waits for it. The session asks for the meshes its scene
// names but does not show yet while the window opens, and for the rest once its first scene
// is prepared, while the player looks at the menu.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {
class Scene;
}

namespace frontend {

class LoadAhead {
public:
    LoadAhead() = default;
    ~LoadAhead();  // drops what is not started, finishes what is, and waits for it
    LoadAhead(const LoadAhead&) = delete;
    LoadAhead& operator=(const LoadAhead&) = delete;

    // The meshes the scene's hidden objects name (read here, on the caller's thread).
    void hiddenMeshesOf(const platform::Scene& scene);
    // `first` (when set), then every mesh not asked for yet.
    void everythingElse(const std::function<void()>& first);
    void waitUntilDone();  // for tests and measurements

private:
    void add(std::function<void()> job);
    void generate(const std::vector<std::string>& ids);
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool stop_ = false;
    bool busy_ = false;
    std::thread thread_;
};

}  // namespace frontend
