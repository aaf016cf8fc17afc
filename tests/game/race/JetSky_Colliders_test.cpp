/*
 * Tests how a jet ski reacts to hazards by calling onTriggerEnter directly instead of moving
 * bodies into each other. HazardScene builds the component with its bar, its panels and one
 * collider for each hazard tag, then runs a frame so that its start has filled the bar. Obstacles
 * lower the bar and start a timed warning, and the fourth hit fails the race; water fails it in
 * one go. The warning's clock runs on game time, so stepping the engine moves it and a failure
 * stops it.
 */
#include "game/race/JetSky_Colliders.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/widgets/Slider.h"
#include "tests/game/race/RaceTestScene.h"

namespace game {
namespace {

using platform::AdRequest;

// Holds pointers into a scene that belongs to the engine, so the engine has to outlive this object
// and keep the same scene while it is in use.
struct HazardScene {
    JetSky_Colliders* damage = nullptr;
    platform::SceneObject* failPanel = nullptr;
    platform::SceneObject* warning = nullptr;
    platform::Slider* health = nullptr;
    platform::Collider* rock = nullptr;
    platform::Collider* water = nullptr;

    explicit HazardScene(platform::Engine& engine) {
        engine.buildScene([&](platform::Scene& s) {
            failPanel = &racetest::hiddenObject(s, "Fail_panel");
            warning = &racetest::hiddenObject(s, "Warning");
            health = &s.create("Health").addComponent<platform::Slider>();
            health->maxValue = 100.0f;
            health->setValue(42.0f);  // whatever the scene left in it
            platform::SceneObject& jetSki = s.create("JetSki0");
            jetSki.setTag("Player");
            damage = &jetSki.addComponent<JetSky_Colliders>();
            damage->Fail_panel = failPanel;
            damage->Warning = warning;
            damage->sliderhealth = health;
            rock = &racetest::taggedCollider(s, "Hurdal");
            water = &racetest::taggedCollider(s, "Water");
        });
        engine.step(0.02f);
    }
};

TEST(JetSky_CollidersTest, SceneStartFillsTheBarAndTouchesNoPanel) {
    platform::Engine engine;
    HazardScene race(engine);
    EXPECT_EQ(race.health->value(), 100.0f);
    EXPECT_FALSE(race.warning->activeSelf());
    EXPECT_FALSE(race.failPanel->activeSelf());
    EXPECT_EQ(engine.device().vibrations(), 0);
}

TEST(JetSky_CollidersTest, ObstacleHitsLowerTheBarInFixedStepsAndTheFourthFails) {
    struct Hit {
        float bar;
        int vibrations;  // in total so far
        bool failed;
        std::uint64_t interstitials;  // in total so far
    };
    // The bar falls by 10, 40, 20 and 30, from 100 to 0. After that it stays at 0 and nothing
    // vibrates any more, but a further hit still fails the race and asks for another advert.
    const Hit hits[] = {
        {90.0f, 1, false, 0}, {50.0f, 2, false, 0}, {30.0f, 3, false, 0},
        {0.0f, 4, true, 1},   {0.0f, 4, true, 2},   {0.0f, 4, true, 3},  // 5th and 6th fail again
    };
    platform::Engine engine;
    HazardScene race(engine);
    int n = 0;
    for (const Hit& hit : hits) {
        SCOPED_TRACE("hit " + std::to_string(++n));
        // Undoes the previous failure so that the checks show what this hit did. Without it the
        // fifth hit would find panel, time and sound already in their failed state.
        engine.time().setTimeScale(1.0f);
        engine.audio().setVolume(1.0f);
        race.failPanel->setActive(false);
        race.damage->onTriggerEnter(*race.rock);
        EXPECT_EQ(race.health->value(), hit.bar);
        EXPECT_EQ(engine.device().vibrations(), hit.vibrations);
        EXPECT_EQ(race.failPanel->activeSelf(), hit.failed);
        EXPECT_EQ(engine.time().timeScale(), hit.failed ? 0.0f : 1.0f);
        EXPECT_EQ(engine.audio().volume(), hit.failed ? 0.0f : 1.0f);
        EXPECT_EQ(engine.ads().history().requests(AdRequest::HideBanner), hit.interstitials);
        EXPECT_EQ(engine.ads().history().requests(AdRequest::Interstitial), hit.interstitials);
        EXPECT_TRUE(race.warning->activeSelf());
        // No frame runs between the hits, so no earlier routine can finish and the count equals n.
        EXPECT_EQ(engine.scheduler().routineCount(), static_cast<std::size_t>(n)) << "one warning routine per hit";
    }
    // HideBanner carries no placement, so a 1 here also shows that the interstitial was the later
    // of the two requests.
    EXPECT_EQ(engine.ads().history().newest()->placement, 1);
}

TEST(JetSky_CollidersTest, WarningShowsForOneSecondFromTheFirstOfCloseHits) {
    constexpr float kFrame = 0.0625f;  // exact in binary, so 16 frames are exactly 1 s
    platform::Engine engine;
    HazardScene race(engine);
    race.damage->onTriggerEnter(*race.rock);
    // Ten frames are 0.625 s, which is when the second hit falls. Its own second would end at
    // 1.625 s.
    for (int i = 0; i < 10; ++i) engine.step(kFrame);
    race.damage->onTriggerEnter(*race.rock);
    for (int i = 0; i < 5; ++i) engine.step(kFrame);
    EXPECT_TRUE(race.warning->activeSelf()) << "0.9375 s after the first hit";
    engine.step(kFrame);
    EXPECT_FALSE(race.warning->activeSelf()) << "hidden 1 s after the first hit, though the second was 0.375 s ago";
    // These frames run on to 2 s, past 1.625 s, so the second hit's routine has ended too and has
    // not brought the panel back.
    for (int i = 0; i < 16; ++i) engine.step(kFrame);
    EXPECT_FALSE(race.warning->activeSelf());
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST(JetSky_CollidersTest, WarningOfTheFailingHitStaysWhileTheGameIsFrozen) {
    platform::Engine engine;
    HazardScene race(engine);
    for (int i = 0; i < 4; ++i) race.damage->onTriggerEnter(*race.rock);
    ASSERT_EQ(engine.time().timeScale(), 0.0f);
    // Ten seconds of frames add no game time at scale 0, so the one-second wait does not end.
    for (int i = 0; i < 100; ++i) engine.step(0.1f);
    EXPECT_TRUE(race.warning->activeSelf());
}

TEST(JetSky_CollidersTest, WaterFailsAtOnceWithoutAdvertOrDamage) {
    platform::Engine engine;
    HazardScene race(engine);
    race.damage->onTriggerEnter(*race.rock);
    race.damage->onTriggerEnter(*race.rock);
    // 60 frames of 0.02 s make 1.2 s, longer than the one-second warning, so a warning seen after
    // the water could only come from the water.
    for (int i = 0; i < 60; ++i) engine.step(0.02f);  // the warnings are over
    race.damage->onTriggerEnter(*race.water);
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_EQ(engine.log().count("Fail hona chaeiya"), 1u);
    EXPECT_TRUE(race.failPanel->activeSelf());
    EXPECT_EQ(engine.audio().volume(), 0.0f);
    // The two hits took the bar from 100 through 90 to 50, and water leaves it there.
    EXPECT_EQ(race.health->value(), 50.0f);
    EXPECT_EQ(engine.device().vibrations(), 2);
    EXPECT_FALSE(race.warning->activeSelf());
    EXPECT_EQ(engine.ads().history().total(), 0u);

    // Later obstacles still count from where the hits left off.
    engine.time().setTimeScale(1.0f);
    // The third obstacle takes its usual 20, so water has not advanced the hit count.
    race.damage->onTriggerEnter(*race.rock);
    EXPECT_EQ(race.health->value(), 30.0f);
}

TEST(JetSky_CollidersTest, OtherTagsDoNothing) {
    platform::Engine engine;
    HazardScene race(engine);
    // Tags must match exactly: a lower-case first letter or a trailing space makes a different
    // tag, and the jet ski's own tag is no hazard.
    for (const char* tag : {"Untagged", "Player", "hurdal", "Water ", ""}) {
        platform::Collider& other = racetest::taggedCollider(engine.scene(), tag);
        race.damage->onTriggerEnter(other);
    }
    EXPECT_EQ(race.health->value(), 100.0f);
    EXPECT_EQ(engine.device().vibrations(), 0);
    EXPECT_FALSE(race.warning->activeSelf());
    EXPECT_FALSE(race.failPanel->activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(engine.log().lines().empty());
}

}  // namespace
}  // namespace game
