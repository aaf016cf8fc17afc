// Far versions of the heavy meshes, the choice between them, and still scenery baked per
// course: on the CPU, and drawn in a hidden GL 3.3 core window (skipped without a display).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/render/MeshBuilder.h"
#include "frontend/render/MeshDetail.h"
#include "frontend/render/MeshLibrary.h"
#include "platform/physics/Collider.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/MeshRenderer.h"
#include "tests/frontend/RendererFixture.h"

namespace frontend {
namespace {

using platform::Scene;
using platform::SceneObject;

TEST(SceneryDetail, FarVersionsAreCheaperStayInTheirBoundsAndOwnUpToTheirError) {
    for (const char* id : {"coin", "buoy", "tree", "bank", "rockwall", "forest", "cave"}) {
        SCOPED_TRACE(id);
        const MeshData& full = sharedMesh(id);
        ASSERT_GE(full.farVersions.size(), 2u);
        // The full mesh is version 0 and counts towards kMeshVersions, so the far versions must
        // number at least one fewer.
        ASSERT_LT(full.farVersions.size(), static_cast<std::size_t>(kMeshVersions));
        // Despite its name this holds the index count, which is also what the renderer's
        // meshVertices adds up.
        std::size_t previousVertices = full.indices.size();
        glm::vec3 previousError(0.0f);
        for (const MeshData& far : full.farVersions) {
            // With 1000 indices in the version before, this one may have 899 at most; each is
            // measured against its predecessor, not against the full mesh.
            EXPECT_LT(far.indices.size(), previousVertices * 9 / 10) << "each version saves a tenth at least";
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(far.detailError, previousError))) << "coarser is never finer";
            EXPECT_GT(glm::length(far.detailError), 0.0f) << "a version that changes the shape says by how much";
            // A far version may reach outside the full mesh's box only by the error it admits to
            // on that axis, plus a millimetre for rounding.
            const glm::vec3 slack = far.detailError + glm::vec3(1e-3f);
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(far.boundsMin, full.boundsMin - slack)));
            EXPECT_TRUE(glm::all(glm::lessThanEqual(far.boundsMax, full.boundsMax + slack)));
            // Tiled environments: every far tile stands for a tile of the full mesh.
            for (const MeshChunk& chunk : far.chunks) {
                bool found = false;
                for (const MeshChunk& near : full.chunks) found = found || near.tile == chunk.tile;
                EXPECT_TRUE(found) << chunk.tile.x << "," << chunk.tile.y;
            }
            // Either both are split into tiles or neither is; without this check a far version
            // that lost its tiles would pass the loop above, which would have nothing to go
            // through.
            EXPECT_EQ(far.chunks.empty(), full.chunks.empty());
            previousVertices = far.indices.size();
            previousError = far.detailError;
        }
    }
    EXPECT_TRUE(sharedMesh("jetski0").farVersions.empty()) << "the rider's own jet ski is always close";
}

TEST(SceneryDetail, ErrorIsTheFurthestEitherSurfaceStraysAlongEachAxis) {
    MeshBuilder b;
    b.box({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const MeshData cube = b.finish();
    // The same box raised by 0.1 along y: the sides only slide within their own planes, so x and z
    // must stay at zero while the top and bottom give the 0.1.
    b.box({0.0f, 0.1f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const MeshData lifted = b.finish();
    const glm::vec3 e = measureDetailError(cube, lifted);
    EXPECT_NEAR(e.x, 0.0f, 1e-5f);
    EXPECT_NEAR(e.y, 0.1f, 1e-5f);
    EXPECT_NEAR(e.z, 0.0f, 1e-5f);
    EXPECT_EQ(measureDetailError(cube, cube), glm::vec3(0.0f));

    b.sphere({0.0f, 0.0f, 0.0f}, 1.0f, 16, 8);
    const MeshData round = b.finish();
    b.sphere({0.0f, 0.0f, 0.0f}, 1.0f, 8, 4);
    const MeshData coarse = b.finish();
    // The coarse ball has half the steps each way. The bounds are wide because only the order of
    // size matters: a visible error, yet well below the ball's own size.
    const float worst = glm::length(measureDetailError(round, coarse));
    EXPECT_GT(worst, 0.05f);
    EXPECT_LT(worst, 0.6f);
}

TEST(SceneryDetail, TheCoarsestVersionThatShowsNoMoreThanAFewPixelsIsPicked) {
    const float errors[3] = {0.0f, 0.1f, 1.0f};  // metres off: full, far, farthest
    struct Case {
        float distance;
        float fogDensity;
        int version;
    };
    // 935 pixels per metre at one metre: 0.1 m shows as 2.5 pixels from 37 m, 1 m from 374 m.
    const Case cases[] = {{0.0f, 0.0f, 0},   {30.0f, 0.0f, 0},    {40.0f, 0.0f, 1},    {300.0f, 0.0f, 1},
                          {400.0f, 0.0f, 2}, {300.0f, 0.003f, 2}, {200.0f, 0.007f, 2}, {20.0f, 0.007f, 0}};
    for (const Case& c : cases) {
        // An error of e metres at d metres shows as 935 * e / d pixels. At 30 m, 0.1 m is 3.1
        // pixels and the full mesh stays; at 40 m it is 2.3 and version 1 will do. Fog allows a
        // coarser choice sooner: 300 m gives version 1 in clear air but version 2 at density
        // 0.003.
        const DetailView view{glm::vec3(0.0f), 935.0f, c.fogDensity};
        EXPECT_EQ(pickDetail(view, c.distance, errors, 3), c.version) << c.distance << " m, fog " << c.fogDensity;
    }
    // With a count of 1 only the first error may be looked at, so even a million metres away the
    // answer is the full mesh.
    const DetailView clear{glm::vec3(0.0f), 935.0f, 0.0f};
    EXPECT_EQ(pickDetail(clear, 1e6f, errors, 1), 0) << "a mesh without far versions";
}

// ---- Drawn ----------------------------------------------------------------------------

using testing::kHeight;
using testing::kWidth;

struct SceneryGl : testing::RendererFixture {
    // Pixels that are plainly red, and their mean column.
    int redPixels(float* meanX = nullptr) const {
        int count = 0;
        double sumX = 0.0;
        for (int i = 0; i < kWidth * kHeight; ++i) {
            const std::uint8_t* p = &pixels[static_cast<std::size_t>(i) * 4];
            // The limits leave room for light and fog on the marker's colour of (0.9, 0.1, 0.1),
            // while grey or white pixels fail on green and blue.
            if (p[0] > 120 && p[1] < 70 && p[2] < 70) {
                ++count;
                sumX += i % kWidth;
            }
        }
        // With no red pixel the mean is -1, which is no column and also avoids dividing by zero.
        if (meanX) *meanX = count ? static_cast<float>(sumX / count) : -1.0f;
        return count;
    }
};

// Makes one object named after its mesh. The still flag decides how the renderer treats it: a bare
// mesh can be baked into the course, while one with a trigger collider is drawn as an instance, so
// the same layout can be drawn both ways.
SceneObject& piece(Scene& scene, SceneObject& parent, const char* mesh, glm::vec3 at, glm::vec3 scale, bool still) {
    SceneObject& object = scene.create(mesh, &parent);
    object.transform().localPosition = at;
    object.transform().localScale = scale;
    object.addComponent<platform::MeshRenderer>().mesh = mesh;
    if (!still) object.addComponent<platform::Collider>().isTrigger = true;  // could go away: an instance
    return object;
}

// A lane lined with banks and trees in a course under a root, as a race lays one out, and a
// red marker box in front of the camera.
SceneObject* buildLane(Scene& s, bool still) {
    SceneObject& cameraObject = s.create("Camera");
    cameraObject.transform().localPosition = {0.0f, 4.0f, -12.0f};
    s.setMainCamera(&cameraObject.addComponent<platform::Camera>());
    SceneObject& courses = s.create("Courses");
    SceneObject& course = s.create("L1", &courses);
    // Rows stand 15 m apart from z = 0 to 345, with a bank on each side and trees in every second
    // row: 48 banks and 24 trees, which with the marker box makes 73 pieces.
    for (int k = 0; k < 24; ++k) {
        const float z = 15.0f * static_cast<float>(k);
        for (float side : {-1.0f, 1.0f}) {
            piece(s, course, "bank", {side * 14.0f, 0.0f, z}, {8.0f, 1.0f, 15.0f}, still);
            if (k % 2 == 0) piece(s, course, "tree", {side * 20.0f, 0.0f, z}, glm::vec3(1.0f), still);
        }
    }
    SceneObject& box = piece(s, course, "box", {0.0f, 2.0f, 6.0f}, glm::vec3(2.0f), still);
    box.getComponent<platform::MeshRenderer>()->color = {0.9f, 0.1f, 0.1f, 1.0f};
    return &box;
}

TEST_F(SceneryGl, BakedSceneryLooksAsItsPiecesDrawnOneByOneAndSendsNoMore) {
    Scene& one = engine.buildScene([&](Scene& s) { buildLane(s, false); });
    renderer.sceneLoaded(one);
    // Two frames, because the choice of versions goes by the fog of the frame before; the second
    // one is settled and is the one compared.
    frame(one);
    frame(one);
    const RenderStats instanced = renderer.stats();
    // A copy, since the frames of the baked scene below overwrite the fixture's pixels.
    const std::vector<std::uint8_t> byPieces = pixels;

    Scene& baked = engine.buildScene([&](Scene& s) { buildLane(s, true); });
    renderer.sceneLoaded(baked);
    // Read after loading and before any frame, so an object created while drawing would show up as
    // a difference.
    const std::int64_t loaded = renderer.stats().glObjectsCreatedTotal;
    frame(baked);
    frame(baked);
    const RenderStats stats = renderer.stats();
    EXPECT_EQ(stats.glObjectsCreatedTotal, loaded) << "the course was baked when the scene was loaded";
    EXPECT_GT(instanced.instancesDrawn, 40);
    EXPECT_EQ(stats.instancesDrawn, 0) << "no still piece goes out as an instance";
    EXPECT_LE(stats.drawCalls, 8) << "a few runs of neighbouring pieces";
    EXPECT_LE(stats.meshVertices, instanced.meshVertices) << "baking sends no more than piece by piece";
    // The lower bound keeps the check above honest: a baked course that had lost pieces would also
    // send fewer vertices, but it may not fall below nine tenths.
    EXPECT_GT(stats.meshVertices, instanced.meshVertices * 9 / 10);

    int differing = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            // The bytes are widened to int before subtracting, so the difference can be negative.
            // A pixel counts once, however many of its channels are off by more than 12 of 255,
            // and alpha is left out.
            if (std::abs(pixels[i + c] - byPieces[i + c]) > 12) {
                ++differing;
                break;
            }
        }
    }
    EXPECT_LT(differing, kWidth * kHeight / 100) << "packed normals and colours look the same";
}

// A course loaded while the game runs is drawn piece by piece until a frame has shown it and
// its baking, started in the step after that frame, is uploaded; the picture stays as it was.
TEST_F(SceneryGl, ACourseLoadedInPlayIsBakedInTheStepAfterItsFirstFrame) {
    Scene& scene = engine.buildScene([&](Scene& s) { buildLane(s, true); });
    renderer.sceneLoadedInPlay(scene);
    const std::int64_t loaded = renderer.stats().glObjectsCreatedTotal;
    // prepareSome() returns false while work is left and true once there is none, so it can be
    // called after each frame until it says true.
    EXPECT_FALSE(renderer.prepareSome(scene)) << "nothing shown yet, nothing baked";
    frame(scene);
    const RenderStats byPieces = renderer.stats();
    const std::vector<std::uint8_t> firstPicture = pixels;
    EXPECT_GT(byPieces.instancesDrawn, 40) << "the first frame draws the still pieces one by one";
    EXPECT_EQ(byPieces.glObjectsCreatedTotal, loaded) << "and bakes nothing";

    // Only now, with a frame shown, may the work begin; this call must not wait for the thread, so
    // the result is still false.
    EXPECT_FALSE(renderer.prepareSome(scene)) << "the baking starts, its vertices made on a thread of their own";
    // The steps after it upload the course once that thread has made it; until then the
    // pieces go out one by one. The cap only ends a loop gone wrong.
    constexpr int kMostFrames = 5000;
    int frames = 0;
    // The upload is noticed by the count of GL objects going up. How many rounds that takes
    // depends on the thread's speed, so no exact number is expected.
    while (renderer.stats().glObjectsCreatedTotal == loaded && frames++ < kMostFrames) {
        // The frame comes before the step, so even in the round whose step uploads the course, the
        // picture was still drawn piece by piece.
        frame(scene);
        EXPECT_GT(renderer.stats().instancesDrawn, 40) << "piece by piece while the course is made";
        EXPECT_FALSE(renderer.prepareSome(scene)) << "the scene target's warming is left";
    }
    const std::int64_t baked = renderer.stats().glObjectsCreatedTotal;
    // Also fails when the loop ended at its cap with nothing uploaded.
    EXPECT_GT(baked, loaded) << "the course's buffer";
    frame(scene);
    EXPECT_EQ(renderer.stats().instancesDrawn, 0) << "no still piece goes out as an instance";
    EXPECT_EQ(renderer.stats().glObjectsCreatedLastFrame, 0);
    // Uploading and warming are separate steps, so this is the first call that may return true.
    // Further calls must keep returning true, and the count at the end shows that neither created
    // another GL object.
    EXPECT_TRUE(renderer.prepareSome(scene)) << "the warming, the last step";
    EXPECT_TRUE(renderer.prepareSome(scene));
    frame(scene);
    EXPECT_EQ(renderer.stats().glObjectsCreatedTotal, baked);

    int differing = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(pixels[i + c] - firstPicture[i + c]) > 12) {
                ++differing;
                break;
            }
        }
    }
    EXPECT_LT(differing, kWidth * kHeight / 100) << "baked, the course looks as it did piece by piece";
}

TEST_F(SceneryGl, AScenePlayedWithoutStillSceneryStillEndsItsPreparation) {
    Scene& scene = engine.buildScene([&](Scene& s) {
        SceneObject& cameraObject = s.create("Camera");
        s.setMainCamera(&cameraObject.addComponent<platform::Camera>());
    });
    renderer.sceneLoadedInPlay(scene);
    int steps = 0;
    // A preparation that never ends stops at 1000 steps and fails the check below, rather than
    // hanging the test.
    while (!renderer.prepareSome(scene) && steps < 1000) {
        frame(scene);
        ++steps;
    }
    EXPECT_LT(steps, 1000) << "the bake waited for scenery that never shows";
    EXPECT_TRUE(renderer.prepareSome(scene));
}

// Trees are still and baked, coins are instances, so one near and one far piece of each takes both
// ways of drawing through the choice of version.
TEST_F(SceneryGl, FarPiecesAndInstancesAreSentInTheirFarVersions) {
    Scene& scene = engine.buildScene([&](Scene& s) {
        SceneObject& cameraObject = s.create("Camera");
        cameraObject.transform().localPosition = {0.0f, 4.0f, 0.0f};
        s.setMainCamera(&cameraObject.addComponent<platform::Camera>());
        SceneObject& course = s.create("L1", &s.create("Courses"));
        piece(s, course, "tree", {0.0f, 0.0f, 25.0f}, glm::vec3(1.0f), true);
        piece(s, course, "tree", {5.0f, 0.0f, 900.0f}, glm::vec3(1.0f), true);
        piece(s, course, "coin", {2.0f, 3.0f, 6.0f}, glm::vec3(1.0f), false);
        piece(s, course, "coin", {-2.0f, 3.0f, 400.0f}, glm::vec3(1.0f), false);
    });
    renderer.sceneLoaded(scene);
    frame(scene);
    frame(scene);  // the walk over the objects goes by the fog of the frame before
    const MeshData& tree = sharedMesh("tree");
    const MeshData& coin = sharedMesh("coin");
    // farVersions[1] is version 2, the coarsest of the three picked from in the test above,
    // because the full mesh is version 0. The sum must match exactly, so a piece left out, sent
    // twice or sent in another version changes it.
    const std::int64_t expected = static_cast<std::int64_t>(tree.indices.size() + tree.farVersions[1].indices.size() +
                                                            coin.indices.size() + coin.farVersions[1].indices.size());
    EXPECT_EQ(renderer.stats().meshVertices, expected);
}

TEST_F(SceneryGl, AStillPieceSwitchedOffOrMovedShowsAsTheSceneSays) {
    SceneObject* box = nullptr;
    Scene& scene = engine.buildScene([&](Scene& s) { box = buildLane(s, true); });
    renderer.sceneLoaded(scene);
    frame(scene);
    float centre = 0.0f;
    const int shown = redPixels(&centre);
    // Stops here if the marker isn't in view, since the comparisons below would then mean nothing.
    ASSERT_GT(shown, 200);
    EXPECT_EQ(renderer.stats().instancesDrawn, 0);

    box->setActive(false);
    frame(scene);
    EXPECT_EQ(redPixels(), 0) << "a switched-off piece leaves its batch";
    // Still zero: taking one piece out must not make its neighbours fall back to being drawn as
    // instances.
    EXPECT_EQ(renderer.stats().instancesDrawn, 0);

    box->setActive(true);
    frame(scene);
    // The exact count can be asked for because camera and scene are the same as in the first
    // frame.
    EXPECT_EQ(redPixels(), shown) << "and comes back baked as it was";

    // The position is changed in place and sceneLoaded() isn't called again, so the renderer has
    // to notice the move by itself in the next frame.
    box->transform().localPosition.x += 3.0f;
    frame(scene);
    float moved = 0.0f;
    EXPECT_GT(redPixels(&moved), 200);
    EXPECT_GT(moved, centre + 20.0f) << "a moved piece shows where it now is";
    // Exactly one: the rest of the course stays baked. The check below shows that the move makes
    // no new GL buffer either.
    EXPECT_EQ(renderer.stats().instancesDrawn, 1) << "drawn on its own while it is not where it was baked";
    EXPECT_EQ(renderer.stats().glObjectsCreatedLastFrame, 0);
}

}  // namespace
}  // namespace frontend
