// The renderer end to end in a hidden GL 3.3 core window (skipped without a display), and the
// data it generates on the CPU: meshes, paint patterns, sprite names and wakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/render/FirstFramePrefetch.h"
#include "frontend/render/GlObjects.h"
#include "frontend/render/GlyphAtlas.h"
#include "frontend/render/Lighting.h"
#include "frontend/render/MeshLibrary.h"
#include "frontend/render/OffscreenContext.h"
#include "frontend/render/RenderSettings.h"
#include "frontend/render/Renderer.h"
#include "frontend/render/Shader.h"
#include "frontend/render/ShaderBinaryCache.h"
#include "frontend/render/TextureCache.h"
#include "frontend/render/TexturePattern.h"
#include "frontend/render/UiShapes.h"
#include "frontend/render/WakeTrails.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/MeshRenderer.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "tests/TestFolder.h"
#include "tests/frontend/RendererFixture.h"

namespace frontend {
namespace {

using platform::Scene;
using platform::SceneObject;

// ---- Generated data -------------------------------------------------------------------

// Twice the enclosed volume's sign tells whether a closed mesh's faces point outward.
double signedVolume(const MeshData& mesh) {
    // The origin and each triangle span a tetrahedron of signed volume a · (b × c) / 6. On a
    // closed mesh the parts outside the body cancel, leaving a positive sum when the triangles
    // wind counter-clockwise seen from outside. For example, a triangle on (1,0,0), (0,1,0),
    // (0,0,1) adds 1/6, and the same triangle wound the other way adds -1/6.
    double volume = 0.0;
    // Written as i + 2 < size so that an empty index list ends the loop at once; size() - 2 would
    // wrap around, being unsigned. Left-over indices that make no full triangle are ignored.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::dvec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::dvec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::dvec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return volume;
}

TEST(RenderData, EveryMeshHasTrianglesAndSolidsFaceOutward) {
    // Open surfaces (terrain, vaults) have no inside to face away from.
    const std::vector<std::string> open = {"bank", "forest", "cave", "sea", "water", "sky"};
    for (const std::string& id : meshIds()) {
        SCOPED_TRACE(id);
        const MeshData mesh = generateMesh(id);
        // These two must be passed over before the assertions below: an ASSERT leaves the whole
        // test, so the ids after them would go unchecked.
        if (id == kWaterMesh || id == kSkyMesh) {
            EXPECT_TRUE(mesh.indices.empty()) << "drawn by the renderer itself";
            continue;
        }
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // The open surfaces skip the volume check, so a NaN or infinite coordinate in one of them
        // has to be caught here.
        for (const MeshVertex& v : mesh.vertices) {
            ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z));
        }
        // The volume's sign only means something for a closed surface, so a new open mesh has to
        // be added to the list above or it may fail here by chance.
        if (std::find(open.begin(), open.end(), id) == open.end()) {
            EXPECT_GT(signedVolume(mesh), 0.0) << "inside out";
        }
        EXPECT_GT(mesh.radius(), 0.0f);
    }
}

TEST(RenderData, MeshSizesFollowTheScaleConventionsScenesRelyOn) {
    // Obstacles fill a unit box scaled to their collider; gates span one unit of x.
    for (const char* id : {"rock", "log", "buoy", "barrel", "crate", "bank"}) {
        SCOPED_TRACE(id);
        const MeshData mesh = generateMesh(id);
        // Half a unit box is 0.5, so the sideways limits leave 0.06 of overhang on each side for
        // uneven shapes. The limits in y are looser and not symmetric.
        EXPECT_GE(mesh.boundsMin.x, -0.56f);
        EXPECT_LE(mesh.boundsMax.x, 0.56f);
        EXPECT_GE(mesh.boundsMin.z, -0.56f);
        EXPECT_LE(mesh.boundsMax.z, 0.56f);
        EXPECT_GE(mesh.boundsMin.y, -0.7f);
        EXPECT_LE(mesh.boundsMax.y, 0.75f);
        // The limits above would also pass a mesh that is far too small, so this one sets a least
        // width, in x only.
        EXPECT_GT(mesh.boundsMax.x - mesh.boundsMin.x, 0.8f) << "fills its box";
    }
    for (const char* id : {"gate", "finish"}) {
        SCOPED_TRACE(id);
        const MeshData mesh = generateMesh(id);
        // With a width of 1 in x, the object's x scale is the width of the passage: the race-like
        // scene below scales its gate by 30 and gets one about 30 units across.
        EXPECT_NEAR(mesh.boundsMax.x - mesh.boundsMin.x, 1.0f, 0.1f);
        EXPECT_GT(mesh.boundsMax.y, 4.0f) << "tall enough to pass under";
    }
    // Jet skis face +Z with their nose, riders above the waterline, and each hull is its own.
    std::vector<std::size_t> sizes;
    for (const char* id : {"jetski0", "jetski1", "jetski2"}) {
        const MeshData mesh = generateMesh(id);
        EXPECT_GT(mesh.boundsMax.z - mesh.boundsMin.z, 2.5f) << id;
        EXPECT_GT(mesh.boundsMax.y, 1.3f) << id;
        EXPECT_LT(mesh.boundsMin.y, 0.0f) << id << " sits in the water";
        sizes.push_back(mesh.vertices.size());
    }
    // Vertex counts serve as a cheap sign of different shapes. This fails only when all three
    // counts are equal; two hulls with the same count still pass.
    EXPECT_FALSE(sizes[0] == sizes[1] && sizes[1] == sizes[2]);
}

TEST(RenderData, AliasesShareTheirMeshAndUnknownIdsGetTheMagentaBox) {
    // Only the vertex counts are compared here; the canonical ids below show that the alias
    // resolves to the same name.
    EXPECT_EQ(generateMesh("env_forest").vertices.size(), generateMesh("forest").vertices.size());
    EXPECT_EQ(canonicalMeshId("env_cave"), "cave");
    EXPECT_EQ(canonicalMeshId("rock"), "rock");
    const MeshData unknown = generateMesh("no-such-mesh");
    ASSERT_FALSE(unknown.vertices.empty());
    // The comparison is exact, alpha of 0 included, so the fallback colour cannot be changed
    // without changing this line. The picture tests further down also find their unknown mesh by
    // its magenta.
    EXPECT_EQ(unknown.vertices.front().color, glm::vec4(1.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(leavesWake("jetski2"));
    EXPECT_FALSE(leavesWake("rock"));
}

TEST(RenderData, PatternsShowTheirColourAndDifferFromPlain) {
    const glm::vec3 red{0.9f, 0.1f, 0.1f};
    const PatternImage plain = makePatternImage(red, "plain", 64);
    ASSERT_EQ(plain.rgba.size(), 64u * 64u * 4u);
    // 0.9 × 255 = 229.5 and 0.1 × 255 = 25.5, so the expected 230 and 26 hold the conversion to
    // rounding; cutting off the fraction would give 229 and 25.
    EXPECT_EQ(plain.rgba[0], 230);
    EXPECT_EQ(plain.rgba[1], 26);
    EXPECT_EQ(makePatternImage(red, "no-such-pattern", 64).rgba, plain.rgba) << "unknown patterns are plain";
    for (std::string_view pattern : texturePatterns()) {
        if (pattern == "plain") continue;
        SCOPED_TRACE(std::string(pattern));
        const PatternImage image = makePatternImage(red, pattern, 64);
        // Counts pixels, not bytes: a pixel counts once if its red or its green differs from the
        // plain image. Blue and alpha are not looked at.
        int differing = 0;
        for (std::size_t i = 0; i < image.rgba.size(); i += 4)
            differing += image.rgba[i] != plain.rgba[i] || image.rgba[i + 1] != plain.rgba[i + 1];
        // 64 × 64 / 50 is 81 in whole numbers, so at least 82 of the 4096 pixels, about 2 %, have
        // to differ.
        EXPECT_GT(differing, 64 * 64 / 50) << "the pattern shows";
    }
    // Flames lick back from the nose (u = 1); the stern keeps the paint.
    const PatternImage flames = makePatternImage(red, "flames", 64);
    // Gives a pointer to the four bytes of one pixel, row by row from the start of the image. It
    // points into the flames image, so it is valid only as long as that vector is left alone.
    auto pixel = [&](int x, int y) { return &flames.rgba[static_cast<std::size_t>((y * 64 + x) * 4)]; };
    // Both samples lie in the middle row, at the two ends of u. 26 is the plain paint's green, as
    // checked above, so a different green at x = 63 means flame and the same green at x = 0 means
    // bare paint.
    EXPECT_NE(pixel(63, 32)[1], 26);
    EXPECT_EQ(pixel(0, 32)[1], 26);
}

TEST(RenderData, SpriteNamesMapToShapesAndOnlySurfacesStopClicks) {
    int count = 0;
    const SpriteName* names = spriteNames(&count);
    for (int i = 0; i < count; ++i) {
        // The flag starts at the opposite of the expected answer, here and again below with true,
        // so a lookup that forgets to write it fails the test.
        bool known = false;
        EXPECT_EQ(shapeForSprite(names[i].name, &known), names[i].shape);
        EXPECT_TRUE(known);
    }
    bool known = true;
    EXPECT_EQ(shapeForSprite("no-such-sprite", &known), UiShape::Panel);
    EXPECT_FALSE(known);
    EXPECT_TRUE(stopsPointer(shapeForSprite("panel")));
    EXPECT_TRUE(stopsPointer(shapeForSprite("forest")));
    EXPECT_FALSE(stopsPointer(shapeForSprite("hand")));
    EXPECT_FALSE(stopsPointer(shapeForSprite("confetti")));
}

TEST(RenderData, WakesFollowMovingBoatsAndForgetTheRest) {
    WakeTrails wakes;
    // Boats are told apart by address, not by value: all five ints are zero and only have to be
    // separate objects that outlive the tracking.
    const int boatA = 0, boatB = 0, extra[3] = {};
    std::vector<glm::vec4> points(120);
    // Boat A runs along +Z at full wake speed for a second; boat B idles.
    for (int frame = 0; frame <= 60; ++frame) {
        // The order of a frame is beginFrame with the time in seconds, one track call for each
        // boat, then endFrame. Frames 0 to 60 cover exactly one second, during which boat A moves
        // kFullSpeed units along z.
        wakes.beginFrame(frame / 60.0);
        wakes.track(&boatA, {0.0f, 0.0f, WakeTrails::kFullSpeed * static_cast<float>(frame) / 60.0f}, {0, 0, 1});
        wakes.track(&boatB, {50.0f, 0.0f, 0.0f}, {0, 0, 1});
        for (const int& e : extra) wakes.track(&e, {-50.0f, 0.0f, 0.0f}, {0, 0, 1});  // one more than we draw
        wakes.endFrame();
    }
    int n = wakes.pack(points.data(), static_cast<int>(points.size()));
    glm::vec4 boats[4];
    // Five boats were tracked, yet the number packed stops at kMaxBoats.
    EXPECT_EQ(wakes.packBoats(boats, 4), WakeTrails::kMaxBoats);
    int fromA = 0;
    for (int i = 0; i < n; ++i) {
        // The three groups sit at x = 0, 50 and -50 and move only along z, so an exact comparison
        // of x tells whose sample this is. In a packed point y is the world z, z the age in
        // seconds and w the strength.
        if (points[static_cast<std::size_t>(i)].x != 0.0f) continue;
        ++fromA;
        EXPECT_LE(points[static_cast<std::size_t>(i)].z, WakeTrails::kLifetime + 1e-3f);
    }
    EXPECT_GE(fromA, 10) << "a sample every tenth of a second";
    // Newest first, behind the stern, strong at full speed.
    EXPECT_FLOAT_EQ(points[0].z, 0.0f);
    // At frame 60 the boat itself is at z = kFullSpeed, so a smaller value shows that the sample
    // was laid behind it. Index 0 is expected to be boat A's newest point.
    EXPECT_LT(points[0].y, WakeTrails::kFullSpeed);
    EXPECT_NEAR(points[0].w, 1.0f, 0.05f);
    EXPECT_GT(points[0].y, points[2].y);
    // Boat B never moved: its wake has no strength.
    for (int i = 0; i < n; ++i) {
        if (points[static_cast<std::size_t>(i)].x == 50.0f) {
            EXPECT_EQ(points[static_cast<std::size_t>(i)].w, 0.0f);
        }
    }
    // A jump across the course starts a fresh trail; a boat not tracked in a frame is let go.
    wakes.beginFrame(61 / 60.0);
    // Within one sixtieth of a second the boat goes from z = kFullSpeed to z = 500. Joining the
    // two places would draw a wake right across the course, so the old samples have to go: at most
    // two points may remain.
    wakes.track(&boatA, {0.0f, 0.0f, 500.0f}, {0, 0, 1});
    wakes.endFrame();
    n = wakes.pack(points.data(), static_cast<int>(points.size()));
    // Only boat A was tracked in this frame, so the other four are dropped at once rather than
    // left to fade.
    EXPECT_EQ(wakes.packBoats(boats, 4), 1);
    EXPECT_LE(n, 2);
}

TEST(RenderData, ProgramBinariesLiveInThePlayersCacheFolder) {
    struct Case {
        const char* xdgCacheHome;
        const char* home;
        const char* folder;
    };
    // An absolute cache path wins over the home folder. An empty or relative one is ignored in
    // favour of .cache under home, and with neither there is no folder at all. The values are
    // passed in as arguments, so the test need not touch the process's environment.
    for (const Case& c : {Case{"/x", "/h", "/x/jetski/programs"}, Case{"", "/h", "/h/.cache/jetski/programs"},
                          Case{"relative", "/h", "/h/.cache/jetski/programs"}, Case{"", "", ""}}) {
        EXPECT_EQ(ShaderBinaryCache::defaultFolder(c.xdgCacheHome, c.home), std::filesystem::path(c.folder))
            << c.xdgCacheHome << " | " << c.home;
    }
}

// ---- On the GPU ----------------------------------------------------------------------

using testing::kHeight;
using testing::kWidth;
using RendererGl = testing::RendererFixture;

// The mesh id doubles as the object's name, which is why a test can later find the cave by
// "env_cave". The object is returned so that callers can scale it or switch it off.
SceneObject& meshObject(Scene& scene, const std::string& id, glm::vec3 position,
                        platform::Material* material = nullptr) {
    SceneObject& object = scene.create(id);
    object.transform().localPosition = position;
    auto& renderer = object.addComponent<platform::MeshRenderer>();
    renderer.mesh = id;
    renderer.material = material;
    return object;
}

// A coin as a course places it: its pickup volume makes it something that can go away, so it
// is drawn as an instance rather than baked with the still scenery.
SceneObject& coinObject(Scene& scene, glm::vec3 position) {
    SceneObject& coin = meshObject(scene, "coin", position);
    coin.addComponent<platform::Collider>().isTrigger = true;
    return coin;
}

// A race-like scene: forest, water, a painted jet ski ahead of the camera, course pieces, an
// id nobody knows, and a HUD with a panel, a label and a health bar.
struct RaceLike {
    // These are filled in by build and point into the scene it was given, so they may be used only
    // after build has run and while that scene exists.
    platform::Texture* red = nullptr;
    platform::Texture* blue = nullptr;
    platform::Material* paint = nullptr;
    platform::Text* label = nullptr;

    void build(Scene& s) {
        SceneObject& cameraObject = s.create("Camera");
        cameraObject.transform().localPosition = {0.0f, 2.5f, -6.0f};
        // A positive x angle tips the camera down, here by 12 degrees, so the view holds both
        // water and sky.
        cameraObject.transform().localRotation = platform::eulerDegrees({12.0f, 0.0f, 0.0f});
        s.setMainCamera(&cameraObject.addComponent<platform::Camera>());
        red = &s.createTexture("red", {0.9f, 0.1f, 0.1f}, "stripes");
        // No material uses this texture at first; it is there for the test that swaps the paint.
        // It shares the pattern of the red one, so only the colour changes in the swap.
        blue = &s.createTexture("blue", {0.1f, 0.2f, 0.9f}, "stripes");
        paint = &s.createMaterial("hull", red);
        meshObject(s, "env_forest", {0, 0, 0});
        meshObject(s, "water", {0, 0, 0});
        meshObject(s, "jetski1", {0, 0, 0}, paint);
        meshObject(s, "gate", {0, 0, 30}).transform().localScale = {30, 1, 1};
        coinObject(s, {1, 1, 8});
        coinObject(s, {-1, 1, 12});
        meshObject(s, "mystery-mesh", {3, 0, 10});
        SceneObject& canvas = s.create("Canvas");
        canvas.addComponent<platform::Canvas>();
        SceneObject& panel = s.create("Panel", &canvas);
        auto& rt = panel.addComponent<platform::RectTransform>();
        // With both anchors on one point, sizeDelta is the size itself: a panel of 400 × 120,
        // placed 80 units below the middle of the top edge.
        rt.anchorMin = rt.anchorMax = {0.5f, 1.0f};
        rt.anchoredPosition = {0, -80};
        rt.sizeDelta = {400, 120};
        panel.addComponent<platform::Image>().sprite = "panel";
        SceneObject& text = s.create("Label", &panel);
        auto& trt = text.addComponent<platform::RectTransform>();
        // Anchors on opposite corners make the label follow its parent, and a sizeDelta of zero
        // leaves no margin, so the text gets the panel's whole 400 × 120.
        trt.anchorMin = {0, 0};
        trt.anchorMax = {1, 1};
        trt.sizeDelta = {0, 0};
        label = &text.addComponent<platform::Text>();
        label->setText("Time 42");
        SceneObject& bar = s.create("Health", &canvas);
        auto& brt = bar.addComponent<platform::RectTransform>();
        brt.anchorMin = brt.anchorMax = {1, 1};
        brt.anchoredPosition = {-250, -80};
        brt.sizeDelta = {400, 50};
        bar.addComponent<platform::Slider>().setValue(0.5f);
    }
};

TEST_F(RendererGl, RacelikeFrameIsDrawnAndASteadyFrameCreatesNothing) {
    RaceLike race;
    Scene& scene = engine.buildScene([&](Scene& s) { race.build(s); });
    // Has to come before the first frame: the checks below expect the GL objects to be made here,
    // so that drawing creates none.
    renderer.sceneLoaded(scene);
    frame(scene);
    const RenderStats first = renderer.stats();
    EXPECT_EQ(first.glObjectsCreatedLastFrame, 0) << "the scene's textures were made at load";
    EXPECT_EQ(first.unknownMeshObjects, 1);
    EXPECT_GE(first.instancesDrawn, 5);
    EXPECT_GT(first.uiQuads, 0);
    EXPECT_GT(first.textLayouts, 0);
    // Not blank: many distinct colours, sky above and water below differ.
    std::vector<std::uint32_t> seen;
    // Looks at one pixel in 97, which is 594 of the 57600. As 97 does not divide the width of 320,
    // the samples move across the columns instead of staying in a few vertical lines.
    for (std::size_t i = 0; i < pixels.size(); i += 4 * 97) {
        const std::uint32_t c = pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16;
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
    EXPECT_GT(seen.size(), 40u);

    // Nothing in the scene was edited between the two frames, so this one shows the cost of a
    // steady frame, and the steps after it are measured against it.
    frame(scene);
    const RenderStats steady = renderer.stats();
    EXPECT_EQ(steady.glObjectsCreatedLastFrame, 0);
    EXPECT_EQ(steady.glObjectsCreatedTotal, first.glObjectsCreatedTotal);
    EXPECT_EQ(steady.textLayouts, 0) << "a label is laid out again only when its text changes";
    EXPECT_EQ(steady.drawCalls, first.drawCalls);

    // Twenty more coins ride along in the coins' instanced draw.
    for (int i = 0; i < 20; ++i)
        coinObject(scene, {static_cast<float>(i % 5) - 2.0f, 1.0f, 14.0f + static_cast<float>(i)});
    frame(scene);
    EXPECT_EQ(renderer.stats().drawCalls, steady.drawCalls);
    EXPECT_EQ(renderer.stats().instancesDrawn, steady.instancesDrawn + 20);
    EXPECT_EQ(renderer.stats().glObjectsCreatedLastFrame, 0);

    // The new text needs a "1", a glyph that "Time 42" did not have, so this covers a fresh glyph
    // as well as a fresh layout. Only the changed label may be laid out again, hence exactly one.
    race.label->setText("Time 41");
    frame(scene);
    EXPECT_EQ(renderer.stats().textLayouts, 1);
    EXPECT_EQ(renderer.stats().glObjectsCreatedLastFrame, 0) << "new glyphs go into the atlas";
}

TEST_F(RendererGl, RecolouringTheMaterialShowsAndCachesItsLook) {
    RaceLike race;
    Scene& scene = engine.buildScene([&](Scene& s) { race.build(s); });
    renderer.sceneLoaded(scene);
    frame(scene);
    // A copy is needed because the next frame reads back into the same vector.
    const std::vector<std::uint8_t> before = pixels;
    race.paint->mainTexture = race.blue;
    frame(scene);
    int changed = 0, bluer = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // The engine steps between the frames, so small differences can come from motion. Only
        // pixels whose red and blue together moved by more than 60 count as repainted.
        if (std::abs(pixels[i] - before[i]) + std::abs(pixels[i + 2] - before[i + 2]) > 60) {
            ++changed;
            bluer += pixels[i + 2] > before[i + 2];
        }
    }
    EXPECT_GT(changed, 200) << "the hull took the new paint";
    // Nine in ten of the changed pixels must have gained blue; the remaining tenth leaves room for
    // edges and highlights.
    EXPECT_GT(bluer, changed * 9 / 10);
    race.paint->mainTexture = race.red;
    frame(scene);
    EXPECT_EQ(renderer.stats().glObjectsCreatedLastFrame, 0) << "both looks stay cached";
}

TEST_F(RendererGl, FirstFrameGetsOnlyWhatItShowsAndTheRestComesAfter) {
    Scene& scene = engine.buildScene([&](Scene& s) {
        SceneObject& cameraObject = s.create("Camera");
        cameraObject.transform().localPosition = {0.0f, 2.5f, -6.0f};
        s.setMainCamera(&cameraObject.addComponent<platform::Camera>());
        meshObject(s, "jetski0", {0, 0, 0});
        meshObject(s, "env_cave", {0, 0, 0}).setActive(false);  // shown later, as a panel might
    });
    // Taken after the fixture's init, so objects made at start-up are left out of the comparison.
    const std::int64_t before = renderer.stats().glObjectsCreatedTotal;
    // The second argument asks for only what the first frame shows. The rest is then owed by
    // prepareRest, which has to run before hidden objects appear if they are not to create GL
    // objects while drawing.
    renderer.sceneLoaded(scene, true);
    frame(scene);
    const std::int64_t firstFrame = renderer.stats().glObjectsCreatedTotal;
    // The frame itself made nothing, so the rise in the total checked next came from sceneLoaded.
    EXPECT_EQ(renderer.stats().glObjectsCreatedLastFrame, 0);
    EXPECT_GT(firstFrame, before) << "the jet ski was uploaded before its first frame";

    renderer.prepareRest(scene);
    const std::int64_t prepared = renderer.stats().glObjectsCreatedTotal;
    EXPECT_GT(prepared, firstFrame) << "the hidden cave and its lamp-lit programs come after the first frame";
    // The lookup has to find the object while it is still inactive.
    scene.find("env_cave")->setActive(true);
    frame(scene);
    EXPECT_EQ(renderer.stats().glObjectsCreatedLastFrame, 0);
    EXPECT_EQ(renderer.stats().glObjectsCreatedTotal, prepared);

    // A scene loaded later brings nothing new for meshes this renderer already has.
    Scene& again = engine.buildScene([&](Scene& s) { meshObject(s, "cave", {0, 0, 0}); });
    renderer.sceneLoaded(again);
    EXPECT_EQ(renderer.stats().glObjectsCreatedTotal, prepared);
}

// The desktop hands the rest over a step a frame: each step leaves a frame that creates
// nothing, and the last leaves what prepareRest would, the hidden cave ready to show.
TEST_F(RendererGl, TheRestComesAStepAFrameAndEndsReadyForAnythingShownLater) {
    Scene& scene = engine.buildScene([&](Scene& s) {
        SceneObject& cameraObject = s.create("Camera");
        cameraObject.transform().localPosition = {0.0f, 2.5f, -6.0f};
        s.setMainCamera(&cameraObject.addComponent<platform::Camera>());
        meshObject(s, "jetski1", {0, 0, 0});
        meshObject(s, "env_cave", {0, 0, 0}).setActive(false);
    });
    renderer.sceneLoaded(scene, true);
    frame(scene);
    // The interface's programs and the meshes' one a step, the water's; then the meshes, after
    // a step for the hidden cave if nobody generated it. The cap only ends a loop gone wrong.
    constexpr int kProgramSteps = kUiFamilies + 2;
    constexpr int kCap = 400;
    int steps = 0;
    bool done = false;
    while (!done && steps < kCap) {
        done = renderer.prepareSome(scene);
        ++steps;
        frame(scene);
        EXPECT_EQ(renderer.stats().glObjectsCreatedLastFrame, 0) << "after step " << steps;
    }
    EXPECT_TRUE(done);
    // The programs, then the meshes once the cave is generated (by this step if nobody else did).
    EXPECT_GT(steps, kProgramSteps);
    EXPECT_TRUE(renderer.prepareSome(scene)) << "nothing left";
    const std::int64_t prepared = renderer.stats().glObjectsCreatedTotal;
    scene.find("env_cave")->setActive(true);
    frame(scene);
    EXPECT_EQ(renderer.stats().glObjectsCreatedLastFrame, 0);
    EXPECT_EQ(renderer.stats().glObjectsCreatedTotal, prepared);

    renderer.sceneLoaded(scene);  // in full: nothing left for later
    EXPECT_TRUE(renderer.prepareSome(scene));
}

// The driver clears every texture it allocates: the game's first frame, at full scale, leaves
// the automatic scale's target to the first step after it, and a change of scale later still
// makes nothing in its frame.
TEST_F(RendererGl, TheFirstFrameLeavesTheScaledTargetToTheFirstStepAfterIt) {
    Scene& scene = engine.buildScene([&](Scene& s) {
        SceneObject& cameraObject = s.create("Camera");
        cameraObject.transform().localPosition = {0.0f, 2.5f, -6.0f};
        s.setMainCamera(&cameraObject.addComponent<platform::Camera>());
        meshObject(s, "jetski1", {0, 0, 0});
    });
    RenderSettings settings;
    settings.scaleMayChange = true;
    renderer.setSettings(settings);
    renderer.sceneLoaded(scene, true);
    frame(scene);
    EXPECT_EQ(renderer.stats().sceneTargetStorageChanges, 0) << "nothing made for the first frame";
    // The first frame drew programs new to the driver, so no step follows it; the second drew
    // nothing new, so the first step comes after it.
    renderer.prepareSome(scene);
    frame(scene);
    EXPECT_EQ(renderer.stats().sceneTargetStorageChanges, 0);
    renderer.prepareSome(scene);
    frame(scene);
    EXPECT_EQ(renderer.stats().sceneTargetStorageChanges, 1) << "made by the first step, at the area's full size";
    const std::vector<std::uint8_t> full = pixels;
    settings.sceneScale = 0.5f;
    renderer.setSettings(settings);
    frame(scene);
    EXPECT_EQ(renderer.stats().sceneTargetStorageChanges, 1);
    EXPECT_EQ(renderer.stats().glObjectsCreatedLastFrame, 0);
    EXPECT_FALSE(pixels == full) << "the scene drawn at half its resolution";
}

TEST_F(RendererGl, LowerRenderScaleDrawsTheSceneAndLeavesTheInterfaceAsSharp) {
    RaceLike race;
    Scene& scene = engine.buildScene([&](Scene& s) { race.build(s); });
    renderer.sceneLoaded(scene);
    auto interfaceOnly = [&](float scale) {
        // The values are matched by position: the scale first, then four switches. Adding or
        // reordering a field in RenderSettings changes what this draws without an error. Only the
        // last switch is on, which leaves the interface alone.
        RenderSettings settings{scale, false, false, false, true};
        renderer.setSettings(settings);
        frame(scene);
        return pixels;
    };
    const std::vector<std::uint8_t> full = interfaceOnly(1.0f);
    // The pictures must match byte for byte although the engine steps between them. That works
    // because nothing in this HUD changes with time.
    EXPECT_EQ(interfaceOnly(0.5f), full) << "the interface is drawn at the window's resolution";
    EXPECT_EQ(interfaceOnly(0.1f), full) << "below half, the scale is held at half";

    // Starts from the default settings, so the scene's own passes, switched off above, are back
    // on.
    RenderSettings half;
    half.sceneScale = 0.5f;
    renderer.setSettings(half);
    frame(scene);
    EXPECT_EQ(renderer.stats().glObjectsCreatedLastFrame, 0) << "the smaller target was made at start-up";
    std::vector<std::uint32_t> seen;
    for (std::size_t i = 0; i < pixels.size(); i += 4 * 97) {
        const std::uint32_t c = pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16;
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
    EXPECT_GT(seen.size(), 40u) << "the 3D scene is stretched over the whole game area";
}

TEST_F(RendererGl, AChangeOfScaleMakesNoStorageAndDrawsTheSamePicture) {
    // Still meshes only: nothing in the picture moves from one frame to the next.
    Scene& scene = engine.buildScene([](Scene& s) {
        SceneObject& cameraObject = s.create("Camera");
        cameraObject.transform().localPosition = {0.0f, 2.5f, -6.0f};
        s.setMainCamera(&cameraObject.addComponent<platform::Camera>());
        meshObject(s, "env_forest", {0, 0, 0});
        meshObject(s, "gate", {0, 0, 12}).transform().localScale = {8, 1, 1};
        meshObject(s, "mystery-mesh", {2, 0, 6});
    });
    renderer.sceneLoaded(scene);
    RenderSettings settings{1.0f, true, false, false, false, true};
    auto drawAt = [&](float scale) {
        settings.sceneScale = scale;
        renderer.setSettings(settings);
        frame(scene);
        return pixels;
    };
    const std::vector<std::uint8_t> full = drawAt(1.0f);
    EXPECT_EQ(renderer.stats().sceneTargetStorageChanges, 1) << "made ahead, at the area's full size";
    const std::int64_t objects = renderer.stats().glObjectsCreatedTotal;
    const std::vector<std::uint8_t> half = drawAt(0.5f);
    EXPECT_FALSE(half == full);
    drawAt(0.9f);
    drawAt(0.7f);
    EXPECT_TRUE(drawAt(0.5f) == half) << "what a larger scale left beyond the corner does not show at its edge";
    EXPECT_TRUE(drawAt(1.0f) == full);
    EXPECT_EQ(renderer.stats().sceneTargetStorageChanges, 1);
    EXPECT_EQ(renderer.stats().glObjectsCreatedTotal, objects);
}

TEST_F(RendererGl, MeshesAreDrawnByProgramAndTextureWhateverOrderTheSceneHasThem) {
    // Painted and plain things interleaved, the two paints too: drawn in the scene's order
    // every neighbour would switch program and texture.
    Scene& scene = engine.buildScene([](Scene& s) {
        SceneObject& cameraObject = s.create("Camera");
        cameraObject.transform().localPosition = {0.0f, 2.5f, -6.0f};
        s.setMainCamera(&cameraObject.addComponent<platform::Camera>());
        platform::Material* paints[] = {
            &s.createMaterial("red", &s.createTexture("red", {0.9f, 0.1f, 0.1f}, "stripes")),
            &s.createMaterial("blue", &s.createTexture("blue", {0.1f, 0.2f, 0.9f}, "stripes"))};
        const char* plain[] = {"coin", "gate", "buoy"};
        const char* painted[] = {"jetski1", "jetski2"};
        for (int i = 0; i < 6; ++i) {
            const float x = static_cast<float>(i) * 1.5f - 4.0f;
            coinObject(s, {x, 0.0f, 6.0f}).getComponent<platform::MeshRenderer>()->mesh = plain[i % 3];
            meshObject(s, painted[i % 2], {x, 0.0f, 9.0f}, paints[(i / 2) % 2]);
        }
    });
    renderer.sceneLoaded(scene);
    frame(scene);
    frame(scene);
    const RenderStats stats = renderer.stats();
    ASSERT_GE(stats.instancesDrawn, 12);
    constexpr int kTextures = 3;  // the white stand-in and the two paints
    constexpr int kSurfaces = 3;  // painted, glossy and matte programs
    EXPECT_LE(stats.meshTextureChanges, kTextures);
    EXPECT_LE(stats.meshProgramChanges, kSurfaces);
}

TEST_F(RendererGl, PlusXIsOnTheRightAndBarsStayBlack) {
    Scene& scene = engine.buildScene([](Scene& s) {
        SceneObject& cameraObject = s.create("Camera");
        auto& camera = cameraObject.addComponent<platform::Camera>();
        camera.clearColor = {0.2f, 0.3f, 0.4f};
        s.setMainCamera(&camera);
        meshObject(s, "mystery-mesh", {2.0f, -0.25f, 8.0f});  // to the camera's right
    });
    renderer.sceneLoaded(scene);
    frame(scene);
    // The limits are wide because lighting and haze may shift the pure magenta of the fallback
    // box.
    auto magenta = [](const std::uint8_t* p) { return p[0] > 150 && p[1] < 80 && p[2] > 150; };
    int left = 0, right = 0;
    for (int y = 0; y < kHeight; ++y) {
        // The conditional picks one of the two counters itself, so += adds to left or right
        // directly.
        for (int x = 0; x < kWidth; ++x) (x < kWidth / 2 ? left : right) += magenta(at(x, y));
    }
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 50);

    // 32:9 in the same framebuffer: bars at the sides, the game in the middle.
    frame(scene, kWidth, kHeight / 2);
    // The height is 90, so the widest picture is 90 × 2.4 = 216 pixels, leaving bars of (320 -
    // 216) / 2 = 52 pixels on either side.
    const int gameWidth = static_cast<int>(std::floor(kHeight / 2 * 2.4f));
    const int barWidth = (kWidth - gameWidth) / 2;
    // This lands on x = 26, the middle of the left bar, and y = 180 - 45 = 135. The second sample
    // takes the same row at x = 150, inside the game area.
    const std::uint8_t* bar = at(barWidth / 2, kHeight - kHeight / 4);  // GL rows start at the bottom
    const std::uint8_t* game = at(kWidth / 2 - 10, kHeight - kHeight / 4);
    EXPECT_EQ(bar[0] + bar[1] + bar[2], 0);
    // The background of 0.2, 0.3, 0.4 sums to about 230 in bytes, well above 100, so the scene's
    // background is enough to pass.
    EXPECT_GT(game[0] + game[1] + game[2], 100);
}

// Where nothing else is, above the horizon, the sky is drawn: a gradient and clouds over the
// background colour the area is cleared to, which is all the frame shows with the sky off.
TEST_F(RendererGl, TheSkyFillsWhatIsAboveTheHorizon) {
    Scene& scene = engine.buildScene([](Scene& s) {
        SceneObject& cameraObject = s.create("Camera");
        cameraObject.transform().localPosition = {0.0f, 2.0f, 0.0f};
        cameraObject.transform().localRotation = platform::eulerDegrees({-25.0f, 0.0f, 0.0f});  // looking up
        auto& camera = cameraObject.addComponent<platform::Camera>();
        camera.clearColor = {0.5f, 0.7f, 0.9f};  // the horizon; the zenith is deeper
        s.setMainCamera(&camera);
        meshObject(s, "sky", {0, 0, 0});
    });
    renderer.sceneLoaded(scene);
    auto sampled = [this] {
        // Takes 30 rows of 40 samples, 1200 in all, and three bytes from each: the pointer range
        // stops before alpha.
        std::vector<std::uint8_t> rgb;
        for (int y = 0; y < kHeight; y += 6) {
            for (int x = 0; x < kWidth; x += 8) rgb.insert(rgb.end(), at(x, y), at(x, y) + 3);
        }
        return rgb;
    };
    // The view without the sky has to be taken from the same camera, so that the difference is the
    // sky alone. The empty braces further down put the default settings back.
    RenderSettings noSky;
    noSky.sky = false;
    renderer.setSettings(noSky);
    frame(scene);
    const std::vector<std::uint8_t> background = sampled();
    renderer.setSettings({});
    frame(scene);
    const std::vector<std::uint8_t> sky = sampled();
    int differing = 0;
    for (std::size_t i = 0; i < sky.size(); i += 3) {
        const int d = std::abs(sky[i] - background[i]) + std::abs(sky[i + 1] - background[i + 1]) +
                      std::abs(sky[i + 2] - background[i + 2]);
        differing += d > 12;
    }
    // There are 3600 bytes, so 3600 / 3 / 2 = 600: more than half of the samples must differ by
    // over 12, summed across the three channels.
    EXPECT_GT(differing, static_cast<int>(sky.size() / 3 / 2)) << "a view of nothing but sky shows the sky";
}

// The lake bed seen through the water is fogged at its corners, not at each pixel: the water
// covers it too thickly for that to move a pixel by more than a step, and none of it may go.
TEST_F(RendererGl, GroundDeepUnderTheWaterLooksTheSameFoggedAtItsCorners) {
    Scene& scene = engine.buildScene([](Scene& s) {
        SceneObject& cameraObject = s.create("Camera");
        cameraObject.transform().localPosition = {0.0f, 3.0f, 100.0f};
        cameraObject.transform().localRotation = platform::eulerDegrees({35.0f, 0.0f, 0.0f});  // down at the lake
        s.setMainCamera(&cameraObject.addComponent<platform::Camera>());
        meshObject(s, "env_forest", {0, 0, 0});
        meshObject(s, "water", {0, 0, 0});
    });
    renderer.sceneLoaded(scene);
    renderer.prepareRest(scene);  // the programs of a race, not the first frame's stand-ins
    frame(scene);
    auto drawn = [&](const RenderSettings& settings) {  // the same moment of the waves each time
        renderer.setSettings(settings);
        context.bind();
        renderer.render(scene, kWidth, kHeight, {});
        context.readPixels(pixels);
        return pixels;
    };
    RenderSettings perPixel, noMeshes;
    perPixel.deepGroundAtCorners = false;
    noMeshes.meshes = false;
    const std::vector<std::uint8_t> atCorners = drawn({});
    const std::vector<std::uint8_t> atPixels = drawn(perPixel);
    const std::vector<std::uint8_t> withoutGround = drawn(noMeshes);
    int mostApart = 0, showingGround = 0;
    for (std::size_t i = 0; i < atPixels.size(); ++i) {
        if (i % 4 == 3) continue;
        mostApart = std::max(mostApart, std::abs(atCorners[i] - atPixels[i]));
        showingGround += std::abs(withoutGround[i] - atPixels[i]) > 4;
    }
    EXPECT_GT(showingGround, static_cast<int>(atPixels.size() / 4 / 2)) << "the view is of the lake bed";
    EXPECT_LE(mostApart, 1);
}

// Looking straight at the sun its disc is drawn, white and much brighter than the sky around it.
TEST_F(RendererGl, TheSunsDiscShowsWhereTheSunIs) {
    const glm::vec3 sun = lightingFor(Environment::None, {0.5f, 0.7f, 0.9f}).sunDirection;
    Scene& scene = engine.buildScene([&](Scene& s) {
        SceneObject& cameraObject = s.create("Camera");
        cameraObject.transform().localPosition = {0.0f, 2.0f, 0.0f};
        const float up = glm::degrees(std::asin(sun.y)), turn = glm::degrees(std::atan2(sun.x, sun.z));
        cameraObject.transform().localRotation = platform::eulerDegrees({-up, turn, 0.0f});
        auto& camera = cameraObject.addComponent<platform::Camera>();
        camera.clearColor = {0.5f, 0.7f, 0.9f};
        s.setMainCamera(&camera);
        meshObject(s, "sky", {0, 0, 0});
    });
    renderer.sceneLoaded(scene);
    frame(scene);
    const std::uint8_t* disc = at(kWidth / 2, kHeight / 2);
    const std::uint8_t* beside = at(kWidth / 2 + kWidth / 4, kHeight / 2);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_GE(disc[channel], 250) << "channel " << channel;
        EXPECT_LT(beside[channel], disc[channel] - 20) << "channel " << channel;
    }
}

// A steering pad held by a key or a gamepad must show it: it lights up, it does not darken.
// More large glyphs than the atlas's first height holds: a hundred and twenty-four letters at
// the largest size.
constexpr const char* kManyGlyphs =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    "\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c6\u00c7\u00c8\u00c9\u00ca\u00cb\u00cc\u00cd\u00ce\u00cf"
    "\u00d0\u00d1\u00d2\u00d3\u00d4\u00d5\u00d6\u00d8\u00d9\u00da\u00db\u00dc\u00dd\u00de\u00df"
    "\u00e0\u00e1\u00e2\u00e3\u00e4\u00e5\u00e6\u00e7\u00e8\u00e9\u00ea\u00eb\u00ec\u00ed\u00ee\u00ef"
    "\u00f0\u00f1\u00f2\u00f3\u00f4\u00f5\u00f6\u00f8\u00f9\u00fa\u00fb\u00fc\u00fd\u00fe\u00ff";

TEST_F(RendererGl, TheGlyphAtlasGrowsInPlaceAndItsGlyphsFollow) {
    GlObjects gl;
    GlyphAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.init(gl, JETSKI_FONT_PATH, &error)) << error;
    // Counted after init, which makes the atlas's own texture, so growth that made a second
    // texture would show as a higher number.
    const std::int64_t objects = gl.createdTotal();
    const int big = GlyphAtlas::bucketFor(500.0f);
    ASSERT_EQ(atlas.height(), GlyphAtlas::kFirstHeight);
    // Kept by value, because the growth below makes the atlas draw this letter anew at other
    // coordinates.
    const Glyph first = atlas.glyph(big, U'A');
    EXPECT_EQ(atlas.generation(), 0u);

    const std::u32string letters =
        U"BCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        U"\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c6\u00c7\u00c8\u00c9\u00ca\u00cb"
        U"\u00e0\u00e1\u00e2\u00e3\u00e4\u00e5\u00e6\u00e7\u00e8\u00e9\u00ea\u00eb";
    for (char32_t c : letters) atlas.glyph(big, c);
    ASSERT_EQ(atlas.height(), GlyphAtlas::kSize) << "grew when the first height was full";
    // The count has to go up by one for the single growth. Whoever holds glyph coordinates
    // compares it with the number seen at layout and lays out again when it differs.
    EXPECT_EQ(atlas.generation(), 1u) << "layouts learn that their coordinates went stale";
    EXPECT_EQ(gl.createdTotal(), objects) << "the same texture, re-specified";

    // The letter of before the growth is drawn again into the taller texture: same size, its
    // coordinates now measured against the full height.
    const Glyph again = atlas.glyph(big, U'A');
    EXPECT_EQ(again.width, first.width);
    EXPECT_EQ(again.height, first.height);
    EXPECT_NEAR(again.v1 - again.v0, first.height / static_cast<float>(GlyphAtlas::kSize), 1e-6f);
    EXPECT_LE(again.v1, 1.0f);
}

// A label laid out before the atlas grows within the same frame still shows its own letters:
// the frame where it grew looks just like the next, steady one.
TEST_F(RendererGl, AFrameWhereTheAtlasGrewShowsEveryLabelRight) {
    Scene& scene = engine.buildScene([&](Scene& s) {
        SceneObject& cameraObject = s.create("Camera");
        s.setMainCamera(&cameraObject.addComponent<platform::Camera>());
        SceneObject& canvas = s.create("Canvas");
        canvas.addComponent<platform::Canvas>();
        auto label = [&](const char* name, glm::vec2 position, glm::vec2 size, float fontSize, const char* text) {
            SceneObject& object = s.create(name, &canvas);
            auto& rt = object.addComponent<platform::RectTransform>();
            rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
            rt.anchoredPosition = position;
            rt.sizeDelta = size;
            auto& t = object.addComponent<platform::Text>();
            t.fontSize = fontSize;
            t.setText(text);
        };
        // The order matters: the small label must already hold atlas coordinates when the huge one
        // makes the atlas grow in the same frame.
        label("Small", {0, 400}, {1600, 200}, 120.0f, "Time 42");  // laid out first
        label("Huge", {0, -100}, {1900, 700}, 1800.0f, kManyGlyphs);
    });
    renderer.sceneLoaded(scene);
    frame(scene);
    const std::vector<std::uint8_t> grown = pixels;
    frame(scene);
    // Without this the comparison proves little: if the second frame laid text out again as well,
    // both pictures could be wrong in the same way.
    ASSERT_EQ(renderer.stats().textLayouts, 0) << "the second frame is a steady one";
    int differing = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) differing += pixels[i] != grown[i];
    EXPECT_EQ(differing, 0);
}

// A screen of more quads than the vertex buffer first holds: the buffer grows in place and
// every one is drawn, the last as well as the first.
TEST_F(RendererGl, AScreenOfManyQuadsIsDrawnWhole) {
    // 48 × 40 = 1920 and 27 × 40 = 1080, so the tiles cover the canvas exactly. In the 320 pixel
    // wide window each is about 6.7 pixels across.
    constexpr int kColumns = 48, kRows = 27;  // 1296 tiles over the whole canvas
    Scene& scene = engine.buildScene([&](Scene& s) {
        SceneObject& cameraObject = s.create("Camera");
        s.setMainCamera(&cameraObject.addComponent<platform::Camera>());
        SceneObject& canvas = s.create("Canvas");
        canvas.addComponent<platform::Canvas>();
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                SceneObject& tile = s.create("Tile", &canvas);
                auto& rt = tile.addComponent<platform::RectTransform>();
                // With anchors and pivot in the top left corner, the position is that of the
                // tile's own top left corner, and rows go down with negative y.
                rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 1.0f};
                rt.anchoredPosition = {static_cast<float>(column * 40), static_cast<float>(-row * 40)};
                rt.sizeDelta = {40, 40};
                auto& image = tile.addComponent<platform::Image>();
                image.sprite = "white";
                image.color = {1.0f, 0.0f, 0.0f, 1.0f};
            }
        }
    });
    renderer.sceneLoaded(scene);
    const std::int64_t objects = renderer.stats().glObjectsCreatedTotal;
    frame(scene);
    EXPECT_GE(renderer.stats().uiQuads, kColumns * kRows);
    EXPECT_EQ(renderer.stats().glObjectsCreatedTotal, objects);
    // Two opposite corners of the picture, each 2 pixels in from the edges and so well inside a
    // corner tile.
    for (const glm::ivec2 p : {glm::ivec2{2, 2}, glm::ivec2{kWidth - 3, kHeight - 3}}) {
        const std::uint8_t* c = at(p.x, p.y);
        EXPECT_GT(c[0], 200) << p.x << ", " << p.y;
        EXPECT_LT(c[1] + c[2], 40) << p.x << ", " << p.y;
    }
}

// What a prefetch makes off the GL thread is what the first frame uses: a renderer that took
// it over draws that frame exactly as one that made everything itself.
TEST_F(RendererGl, APrefetchedFirstFrameLooksTheSame) {
    RaceLike race;
    Scene& scene = engine.buildScene([&](Scene& s) { race.build(s); });
    FirstFramePrefetch prefetch(scene, {kWidth, kHeight}, JETSKI_FONT_PATH);
    // The work runs on another thread, so its glyphs and patterns may be looked at only after
    // this.
    prefetch.wait();
    // "Time 42" has six different visible characters, so five is a cautious lower limit.
    EXPECT_GE(prefetch.glyphs().renderedGlyphs(), 5u) << "the label's letters";
    EXPECT_TRUE(prefetch.patterns().contains(TextureCache::lookKey(race.red->color, race.red->pattern)));

    Renderer prefetched;
    std::string error;
    // init takes the prepared glyphs and patterns out of the prefetch, which is why both are found
    // empty afterwards.
    ASSERT_TRUE(prefetched.init(&error, &prefetch)) << error;
    EXPECT_EQ(prefetch.glyphs().renderedGlyphs(), 0u) << "taken over, not copied";
    EXPECT_TRUE(prefetch.patterns().empty());
    renderer.sceneLoaded(scene, true);
    prefetched.sceneLoaded(scene, true);
    // A single step serves both renderers. The fixture's own frame would step the engine before
    // each picture, and motion in between would then show up as differences.
    engine.step(1.0f / 60.0f);
    context.bind();
    renderer.render(scene, kWidth, kHeight, {});
    context.readPixels(pixels);
    const std::vector<std::uint8_t> own = pixels;
    prefetched.render(scene, kWidth, kHeight, {});
    context.readPixels(pixels);
    int differing = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) differing += pixels[i] != own[i];
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(prefetched.stats().textLayouts, renderer.stats().textLayouts);
}

// A full-screen triangle in one colour, from a program the cache keeps.
constexpr const char* kFlatVertex = R"(#version 330 core
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
// TINT is defined nowhere in this source; the text handed to buildProgram supplies it. One source
// thus gives a red and a blue program, which the cache must keep apart.
constexpr const char* kFlatFragment = R"(#version 330 core
out vec4 color;
void main() { color = vec4(TINT, 1.0); }
)";

TEST_F(RendererGl, KeptProgramBinariesLoadAndABadOneIsCompiledAgain) {
    const std::filesystem::path folder = testing_support::freshTestFolder("programs");
    GlObjects gl;
    // A core profile draws only with a vertex array bound, even though this triangle takes its
    // corners from gl_VertexID and needs no buffers.
    const GLuint vao = gl.vertexArray();
    auto drawn = [&](GLuint program) {
        context.bind();
        glViewport(0, 0, kWidth, kHeight);
        glUseProgram(program);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glUseProgram(0);
        context.readPixels(pixels);
        return glm::ivec3(at(kWidth / 2, kHeight / 2)[0], at(kWidth / 2, kHeight / 2)[1],
                          at(kWidth / 2, kHeight / 2)[2]);
    };
    const std::string red = "#define TINT vec3(1.0, 0.0, 0.0)\n", blue = "#define TINT vec3(0.0, 0.0, 1.0)\n";
    std::string error;

    // An empty path is the answer both when no folder is set and when the driver offers no binary
    // format, which is why the same test after setFolder decides whether to skip.
    EXPECT_TRUE(ShaderBinaryCache::fileFor(kFlatVertex, kFlatFragment, red).empty()) << "off until a folder is set";
    ShaderBinaryCache::setFolder(folder);
    const std::filesystem::path file = ShaderBinaryCache::fileFor(kFlatVertex, kFlatFragment, red);
    if (file.empty()) GTEST_SKIP() << "this driver keeps no program binaries";
    EXPECT_NE(file, ShaderBinaryCache::fileFor(kFlatVertex, kFlatFragment, blue)) << "each variant its own";

    ASSERT_NE(buildProgram(gl, kFlatVertex, kFlatFragment, &error, red), 0u) << error;
    ASSERT_TRUE(std::filesystem::exists(file)) << "kept after the first build";
    // Loading into a bare program tests the file itself; buildProgram would hide a bad file by
    // compiling from source.
    const GLuint loaded = gl.program();
    ASSERT_TRUE(ShaderBinaryCache::load(loaded, file));
    EXPECT_EQ(drawn(loaded), glm::ivec3(255, 0, 0));
    const GLuint again = buildProgram(gl, kFlatVertex, kFlatFragment, &error, red);
    EXPECT_EQ(drawn(again), glm::ivec3(255, 0, 0));

    // Garbled (a driver update, a broken disk): refused without a GL error, compiled, replaced.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    EXPECT_FALSE(ShaderBinaryCache::load(gl.program(), file));
    // An error left pending would be reported by some later, unrelated check.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const GLuint rebuilt = buildProgram(gl, kFlatVertex, kFlatFragment, &error, red);
    ASSERT_NE(rebuilt, 0u) << error;
    EXPECT_EQ(drawn(rebuilt), glm::ivec3(255, 0, 0));
    EXPECT_TRUE(ShaderBinaryCache::load(gl.program(), file)) << "the kept file was replaced";

    // The folder setting is shared by the whole process, so it is cleared before the folder is
    // deleted; programs built by later tests would otherwise still look there.
    ShaderBinaryCache::setFolder({});
    std::filesystem::remove_all(folder);
}

TEST_F(RendererGl, AHeldSteeringPadLightsUp) {
    platform::Button* pad = nullptr;
    Scene& scene = engine.buildScene([&](Scene& s) {
        auto& camera = s.create("Camera").addComponent<platform::Camera>();
        // On black, the brightness measured in the middle comes from the pad alone.
        camera.clearColor = {0.0f, 0.0f, 0.0f};
        s.setMainCamera(&camera);
        SceneObject& canvas = s.create("Canvas");
        canvas.addComponent<platform::Canvas>();
        SceneObject& object = s.create("Left", &canvas);
        // No anchors or position are set, and the test relies on the defaults putting the pad over
        // the middle of the canvas, where the brightness is sampled.
        object.addComponent<platform::RectTransform>().sizeDelta = {600, 600};
        auto& image = object.addComponent<platform::Image>();
        image.sprite = "pad";
        image.color = {0.1f, 0.1f, 0.1f, 0.45f};  // as the race scene has its pads
        pad = &object.addComponent<platform::Button>();
    });
    renderer.sceneLoaded(scene);
    auto brightness = [this] {
        const std::uint8_t* p = at(kWidth / 2, kHeight / 2);
        return p[0] + p[1] + p[2];
    };
    frame(scene);
    const int idle = brightness();
    // The state is set on the button directly, as a key or gamepad would, with no pointer
    // involved.
    pad->setHeld(true);
    frame(scene);
    // The sum of three channels runs from 0 to 765. The idle pad is dark and partly transparent
    // over black, so a gain of more than 150 needs real lightening; a darkened pad cannot reach
    // it.
    EXPECT_GT(brightness(), idle + 150) << "idle " << idle;
}

}  // namespace
}  // namespace frontend
