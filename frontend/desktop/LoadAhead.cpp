/*
 * Queues jobs and runs them one at a time, in order, on one worker thread that starts with the
 * first job. mutex_ guards jobs_, stop_ and busy_; changed_ signals a new job, a finished one and
 * the stop.
 */
#include "frontend/desktop/LoadAhead.h"

#include <algorithm>

#include "frontend/render/MeshLibrary.h"
#include "platform/engine/Scene.h"
#include "platform/widgets/MeshRenderer.h"

namespace frontend {

LoadAhead::~LoadAhead() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void LoadAhead::hiddenMeshesOf(const platform::Scene& scene) {
    std::vector<std::string> ids;
    for (const auto& object : scene.objects()) {
        if (object->activeInHierarchy()) continue;  // the first frame makes those itself
        const auto* renderer = object->getComponent<platform::MeshRenderer>();
        if (!renderer || !knownMesh(renderer->mesh)) continue;
        const std::string_view id = canonicalMeshId(renderer->mesh);
        // The canonical id lets two spellings of one mesh count once; the copy into a string
        // outlives this call, as the job runs later.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.emplace_back(id);
    }
    if (!ids.empty()) add([this, ids = std::move(ids)] { generate(ids); });
}

void LoadAhead::everythingElse(const std::function<void()>& first) {
    if (first) add(first);
    add([this] { generate(meshIds()); });
}

void LoadAhead::generate(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        {
            // Held just for the check, so a stop takes effect between two meshes and add never
            // waits for a mesh.
            std::lock_guard lock(mutex_);
            if (stop_) return;
        }
        sharedMesh(id);
    }
}

void LoadAhead::add(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
}

void LoadAhead::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop; otherwise waitUntilDone could see an empty queue and
        // return while the job still runs.
        busy_ = true;
        // generate locks mutex_ itself, so running the job with it held would deadlock.
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void LoadAhead::waitUntilDone() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stop_ || (jobs_.empty() && !busy_); });
}

}  // namespace frontend
