// Scenery that stands still in a course is drawn merged: it must look exactly as the pieces
// drawn one by one, and a piece the scene hides or moves must show as the scene says.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/render/OffscreenContext.h"
#include "frontend/render/Renderer.h"
#include "game/platform/engine/Engine.h"
#include "game/platform/widgets/Camera.h"
#include "game/platform/widgets/MeshRenderer.h"

namespace frontend {
namespace {

using platform::Scene;
using platform::SceneObject;

constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr int kPieces = 12;

// A course under a root like the race's: trees, banks and rocks (tinted) in front of the
// camera, one behind it, and a coin that is never merged.
struct Course {
    SceneObject* root = nullptr;
    SceneObject* behind = nullptr;   // out of view
    SceneObject* nearest = nullptr;  // fills much of the view
    void build(Scene& s) {
        SceneObject& camera = s.create("Camera");
        camera.transform().localPosition = {0.0f, 3.0f, -8.0f};
        s.setMainCamera(&camera.addComponent<platform::Camera>());
        s.create("Water").addComponent<platform::MeshRenderer>().mesh = "water";
        SceneObject& courses = s.create("Courses");
        root = &s.create("L1", &courses);
        const char* meshes[] = {"tree", "bank", "rock"};
        for (int i = 0; i < kPieces; ++i) {
            SceneObject& piece = s.create("Piece" + std::to_string(i), root);
            piece.transform().localPosition = {static_cast<float>(i % 4) * 6.0f - 9.0f, 0.0f,
                                               6.0f + 7.0f * static_cast<float>(i / 4)};
            piece.transform().localScale = glm::vec3(i % 3 == 1 ? 4.0f : 2.0f);
            auto& renderer = piece.addComponent<platform::MeshRenderer>();
            renderer.mesh = meshes[i % 3];
            renderer.color = {1.0f, 0.6f + 0.03f * static_cast<float>(i), 0.8f, 1.0f};
            if (i == 0) nearest = &piece;
        }
        behind = &s.create("Behind", root);
        behind->transform().localPosition = {0.0f, 0.0f, -60.0f};
        behind->addComponent<platform::MeshRenderer>().mesh = "tree";
        s.create("Coin", root).addComponent<platform::MeshRenderer>().mesh = "coin";
    }
};

struct StaticSceneryGl : ::testing::Test {
    OffscreenContext context;
    Renderer renderer;
    platform::Engine engine;
    std::vector<std::uint8_t> pixels;
    Course course;
    Scene* scene = nullptr;

    void SetUp() override {
        std::string error;
        if (!context.open(kWidth, kHeight, &error)) GTEST_SKIP() << error;
        ASSERT_TRUE(renderer.init(&error)) << error;
        scene = &engine.buildScene([&](Scene& s) { course.build(s); });
        renderer.sceneLoaded(*scene);
    }
    std::vector<std::uint8_t> frame() {
        context.bind();
        renderer.render(*scene, kWidth, kHeight, {});
        context.readPixels(pixels);
        return pixels;
    }
};

// Pixels whose colour differs by more than a rounding step in any channel.
int differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(a[i + c] - b[i + c]) > 6) {
                ++n;
                break;
            }
        }
    }
    return n;
}

TEST_F(StaticSceneryGl, MergedSceneryLooksAsThePiecesDrawnOneByOne) {
    const std::vector<std::uint8_t> merged = frame();
    const RenderStats mergedStats = renderer.stats();
    EXPECT_EQ(mergedStats.instancesDrawn, 1) << "only the coin is an instance";
    EXPECT_EQ(frame(), merged);
    EXPECT_EQ(renderer.stats().glObjectsCreatedLastFrame, 0) << "merged once, when first shown";

    // Moving the piece out of view behind the camera changes nothing on screen, but the
    // course no longer stands still: its pieces go out one by one from now on.
    course.behind->transform().localPosition.z = -70.0f;
    const std::vector<std::uint8_t> pieceByPiece = frame();
    EXPECT_GE(renderer.stats().instancesDrawn, kPieces / 2) << "the course is drawn piece by piece";
    EXPECT_LE(differing(merged, pieceByPiece), kWidth * kHeight / 500);

    course.root->setActive(false);
    EXPECT_GT(differing(merged, frame()), kWidth * kHeight / 10) << "the scenery covers much of the view";
}

TEST_F(StaticSceneryGl, AHiddenOrSwappedPieceShowsAsTheSceneSays) {
    const std::vector<std::uint8_t> all = frame();
    course.nearest->setActive(false);
    const std::vector<std::uint8_t> without = frame();
    EXPECT_EQ(renderer.stats().instancesDrawn, kPieces - 1 + 1) << "the other pieces and the coin";
    EXPECT_GT(differing(all, without), kWidth * kHeight / 100) << "the hidden tree is gone from the view";
    course.nearest->setActive(true);
    EXPECT_LE(differing(all, frame()), kWidth * kHeight / 500) << "and is back where it was";
    course.nearest->getComponent<platform::MeshRenderer>()->mesh = "rock";
    EXPECT_GT(differing(all, frame()), kWidth * kHeight / 100) << "a piece that shows another mesh shows it";
}

}  // namespace
}  // namespace frontend
