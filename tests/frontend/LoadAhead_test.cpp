// Meshes (and the courses the executable asks for) made ahead, on another thread, are made
// once per process however many threads ask. The caches live for the whole process and other tests fill them too, so
// each case runs in a process of its own (a death test re-runs just that case) where they start empty.
#include "frontend/desktop/LoadAhead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "frontend/render/MeshLibrary.h"
#include "game/race/LevelTable.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/MeshRenderer.h"
#include "scenes/CourseCache.h"

namespace frontend {
namespace {

std::size_t meshesNotMade() {
    return static_cast<std::size_t>(
        std::count_if(meshIds().begin(), meshIds().end(), [](const std::string& id) { return !meshGenerated(id); }));
}

// Ends the process: 0 when every check held, else 1 after saying which failed.
void exitWith(const std::vector<const char*>& failed) {
    for (const char* what : failed) std::fprintf(stderr, "failed: %s\n", what);
    std::exit(failed.empty() ? 0 : 1);
}

void askFromFourThreads() {
    std::vector<const char*> failed;
    if (generatedMeshCount() != 0 || meshesNotMade() != meshIds().size()) failed.push_back("a fresh process");
    std::vector<const MeshData*> seen(4 * meshIds().size());
    std::vector<std::thread> askers;
    for (std::size_t t = 0; t < 4; ++t) {
        askers.emplace_back([t, &seen] {
            // Each thread goes its own way round, so they meet on the same meshes.
            for (std::size_t k = 0; k < meshIds().size(); ++k) {
                const std::size_t i = (k + t * 7) % meshIds().size();
                seen[t * meshIds().size() + i] = &sharedMesh(meshIds()[i]);
            }
        });
    }
    for (std::thread& asker : askers) asker.join();
    if (generatedMeshCount() != meshIds().size()) failed.push_back("each mesh generated once");
    if (meshesNotMade() != 0) failed.push_back("every mesh made");
    for (std::size_t i = 0; i < 4 * meshIds().size(); ++i) {
        if (seen[i] != seen[i % meshIds().size()]) failed.push_back("one mesh per id for every thread");
    }
    if (&sharedMesh("env_forest") != &sharedMesh("forest")) failed.push_back("an alias shares its mesh");
    if (generatedMeshCount() != meshIds().size()) failed.push_back("asking again generates nothing");
    exitWith(failed);
}

void loadAheadOfAScene() {
    std::vector<const char*> failed;
    platform::Engine engine;
    engine.buildScene([](platform::Scene& s) {
        s.create("Shown").addComponent<platform::MeshRenderer>().mesh = "jetski2";
        platform::SceneObject& hidden = s.create("Hidden");
        hidden.addComponent<platform::MeshRenderer>().mesh = "env_cave";
        hidden.setActive(false);
        platform::SceneObject& odd = s.create("Odd");
        odd.addComponent<platform::MeshRenderer>().mesh = "no such mesh";
        odd.setActive(false);
    });
    LoadAhead ahead;
    ahead.hiddenMeshesOf(engine.scene());
    ahead.waitUntilDone();
    if (!meshGenerated("cave")) failed.push_back("the hidden cave made ahead");
    if (meshGenerated("jetski2")) failed.push_back("the shown jet ski left to the first frame");
    if (generatedMeshCount() != 1) failed.push_back("nothing else made yet");
    if (scenes::shippedCourseParses() != 0) failed.push_back("no course parsed yet");

    // The executable hands it the course files to parse, as the windowed game does.
    ahead.everythingElse([] {
        for (int level = 1; level <= game::kLevelCount; ++level) scenes::shippedCourse(level, nullptr);
    });
    ahead.waitUntilDone();
    if (meshesNotMade() != 0 || generatedMeshCount() != meshIds().size()) failed.push_back("every mesh made once");
    if (scenes::shippedCourseParses() != static_cast<std::size_t>(game::kLevelCount))
        failed.push_back("every course parsed");
    for (int level = 1; level <= game::kLevelCount; ++level) {
        if (!scenes::shippedCourse(level, nullptr)) failed.push_back("every course loaded");
    }
    if (scenes::shippedCourseParses() != static_cast<std::size_t>(game::kLevelCount))
        failed.push_back("a race asking later parses nothing");
    exitWith(failed);
}

class LoadAhead : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(LoadAhead, EveryMeshIsGeneratedOncePerProcessWhateverTheThreadsAsking) {
    EXPECT_EXIT(askFromFourThreads(), ::testing::ExitedWithCode(0), "");
}

TEST_F(LoadAhead, MakesTheHiddenMeshesOfTheSceneFirstThenEveryMeshAndCourse) {
    EXPECT_EXIT(loadAheadOfAScene(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace frontend
