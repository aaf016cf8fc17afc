/*
 * Tests the race's menu component by sending it button names and reading the effects back from the
 * engine: time scale, volume, advert history, active scene and N. The fixture registers a menu and
 * a race scene, and building the race refills the fixture's pointers, so after a restart they
 * refer to the new objects. A test loads the race, lets one frame run the component's start, calls
 * OnClickFunction and checks the immediate effects, then steps again where a scene change is due.
 * The start test builds its own engines, because store, time and sound must be prepared before the
 * scene exists.
 */
#include "game/race/Game_Play.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/vehicle/ChaseCamera.h"
#include "tests/game/race/RaceTestScene.h"

namespace game {
namespace {

using platform::AdRequest;
using AdCall = std::pair<AdRequest, int>;  // request and placement (-1 for none)

// Scene 0 is an empty menu; scene 1 the race with its controls, rebuilt on every load.
class GamePlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // N is static and outlives the engine, so a value left by one test would be seen by the
        // next. TearDown clears it for the same reason.
        Game_Play::N = 0;
        engine.registerScene(0, [](platform::Scene& s) { s.create("Menu"); });
        engine.registerScene(1, [this](platform::Scene& s) {
            // Tells a reload from no reload: scene 1 is active in both cases, but a reload runs
            // this builder once more.
            ++raceBuilds;
            pausePanel = &racetest::hiddenObject(s, "Pause_Penal");
            jetSkis = racetest::jetSkis(s);
            camera = &s.create("CarCamera").addComponent<platform::ChaseCamera>();
            platform::SceneObject& controls = s.create("Game_Play");
            click = &controls.addComponent<platform::AudioSource>();
            click->clip = "click";
            otherSound = &racetest::sound(s, "engine");
            play = &controls.addComponent<Game_Play>();
            play->Pause_Penal = pausePanel;
            play->Vichale = jetSkis;
            play->_carCamera = &camera->sceneObject();
        });
    }
    void TearDown() override { Game_Play::N = 0; }

    void startRace() {
        // The step matters as much as the load: it runs the component's start, which sets the time
        // scale and asks for adverts. Tests that want other values must set them after this call.
        engine.loadSceneNow(1);
        engine.step(0.02f);
    }
    // The advertising calls made since `baseline` records had been written.
    std::vector<AdCall> adCallsSince(std::uint64_t baseline) {
        const auto& history = engine.ads().history();
        std::vector<AdCall> calls;
        // The new records are the last `added` ones still held. With total 5, baseline 3 and kept
        // 5 the loop reads indices 3 and 4. `added` must not exceed kept(), because the unsigned
        // start index would wrap.
        const std::size_t added = static_cast<std::size_t>(history.total() - baseline);
        for (std::size_t i = history.kept() - added; i < history.kept(); ++i) {
            calls.emplace_back(history.at(i).request, history.at(i).placement);
        }
        return calls;
    }

    platform::Engine engine;
    int raceBuilds = 0;
    Game_Play* play = nullptr;
    platform::SceneObject* pausePanel = nullptr;
    std::vector<platform::SceneObject*> jetSkis;
    platform::ChaseCamera* camera = nullptr;
    platform::AudioSource* click = nullptr;
    platform::AudioSource* otherSound = nullptr;
};

TEST_F(GamePlayTest, StartShowsTheChosenJetSkiPointsTheCameraAtItAndStartsAdverts) {
    struct Case {
        int stored;  // -100: never written
        int shown;
        bool logged;
    };
    // Index 7 lies past the three jet skis and -1 before them; both fall back to 0 with a log
    // line. A key that was never written also gives 0, but without the line.
    for (const Case c : {Case{-100, 0, false}, Case{2, 2, false}, Case{7, 0, true}, Case{-1, 0, true}}) {
        SCOPED_TRACE("SelectedCar " + std::to_string(c.stored));
        platform::Engine fresh;
        if (c.stored != -100) fresh.store().setInt(keys::kSelectedCar, c.stored);
        fresh.time().setTimeScale(0.0f);  // the race before was left frozen
        fresh.audio().setVolume(0.0f);    // sound switched off in the menu
        std::vector<platform::SceneObject*> skis;
        platform::ChaseCamera* chase = nullptr;
        fresh.buildScene([&](platform::Scene& s) {
            skis = racetest::jetSkis(s);
            chase = &s.create("CarCamera").addComponent<platform::ChaseCamera>();
            auto& gamePlay = s.create("Game_Play").addComponent<Game_Play>();
            gamePlay.Vichale = skis;
            gamePlay._carCamera = &chase->sceneObject();
        });
        fresh.step(0.02f);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(skis[static_cast<std::size_t>(i)]->activeSelf(), i == c.shown);
        EXPECT_EQ(chase->target(), skis[static_cast<std::size_t>(c.shown)]);
        EXPECT_EQ(fresh.time().timeScale(), 1.0f);
        EXPECT_EQ(fresh.audio().volume(), 0.0f);
        EXPECT_TRUE(fresh.ads().started());
        EXPECT_TRUE(fresh.ads().consentGiven());
        EXPECT_EQ(fresh.ads().pendingBannerPlacement(), 1);
        EXPECT_EQ(fresh.ads().history().requests(AdRequest::Initialize), 1u);
        EXPECT_EQ(fresh.ads().history().requests(AdRequest::Banner), 1u);
        const std::string line = "SelectedCar " + std::to_string(c.stored) + " is not a jet ski of this scene, using 0";
        EXPECT_EQ(fresh.log().count(line), c.logged ? 1u : 0u);
    }
}

TEST_F(GamePlayTest, MenuButtonsActOnlyOnTheirExactName) {
    struct Case {
        std::string name;
        bool panelShown;
        float volume;
        float timeScale;  // at once, before the frame ends
        int sceneAfterFrame;
        int raceBuilds;
        int n;
        std::vector<AdCall> ads;
    };
    const std::vector<Case> cases = {
        {"Pause", true, 0.0f, 0.0f, 1, 1, 0, {{AdRequest::HideBanner, -1}, {AdRequest::Interstitial, 1}}},
        {"Resume", false, 1.0f, 0.5f, 1, 1, 0, {{AdRequest::Banner, 1}}},
        {"Restart", false, 1.0f, 0.5f, 1, 2, 0, {{AdRequest::Interstitial, 1}}},
        {"Home", false, 1.0f, 1.0f, 0, 1, 1, {{AdRequest::Banner, 0}}},
        {"Next", false, 1.0f, 1.0f, 0, 1, 1, {}},
        {"pause", false, 0.5f, 0.5f, 1, 1, 0, {}},
        {"Pause ", false, 0.5f, 0.5f, 1, 1, 0, {}},
        {"", false, 0.5f, 0.5f, 1, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.name + "\"");
        // One engine serves all cases, so what a case leaves behind is reset: Home and Next leave
        // N at 1. startRace itself counts one build, so an expected count of 2 means one reload.
        Game_Play::N = 0;
        raceBuilds = 0;
        startRace();
        // Half is neither of the values the buttons set, so reading 0.5 afterwards proves that a
        // button left volume or time scale alone, as Restart does with the time scale until the
        // new scene starts.
        engine.audio().setVolume(0.5f);
        engine.time().setTimeScale(0.5f);
        // Taken after the race has started, because the start itself asks for a banner.
        const std::uint64_t baseline = engine.ads().history().total();

        play->OnClickFunction(c.name);
        // Read before the next step, since a step that changes the scene replaces the one this
        // panel belongs to.
        EXPECT_EQ(pausePanel->activeSelf(), c.panelShown);
        EXPECT_EQ(engine.audio().volume(), c.volume);
        EXPECT_EQ(engine.time().timeScale(), c.timeScale);
        EXPECT_EQ(Game_Play::N, c.n);
        EXPECT_EQ(adCallsSince(baseline), c.ads);
        engine.step(0.02f);
        EXPECT_EQ(engine.activeSceneIndex(), c.sceneAfterFrame);
        EXPECT_EQ(raceBuilds, c.raceBuilds);
    }
}

TEST_F(GamePlayTest, PauseTwiceKeepsThePanelAndAsksForASecondAdvert) {
    startRace();
    play->OnClickFunction("Pause");
    play->OnClickFunction("Pause");
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_EQ(engine.ads().history().requests(AdRequest::Interstitial), 2u);
    play->OnClickFunction("Resume");
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_EQ(engine.audio().volume(), 1.0f);
}

TEST_F(GamePlayTest, ResumeRestoresTheTimeScaleFromBeforeThePause) {
    struct Case {
        float before;
        int pauses;
        int resumes;
        float after;
    };
    // A second pause must not save the frozen scale; a resume without a pause changes nothing.
    for (const Case c : {Case{1.0f, 1, 1, 1.0f}, Case{0.00001f, 1, 1, 0.00001f}, Case{1.0f, 2, 1, 1.0f},
                         Case{1.0f, 1, 2, 1.0f}, Case{0.5f, 0, 1, 0.5f}}) {
        SCOPED_TRACE(std::to_string(c.before) + " " + std::to_string(c.pauses) + " " + std::to_string(c.resumes));
        startRace();
        engine.time().setTimeScale(c.before);
        // With two pauses the second finds the scale already at 0; saving that would make Resume
        // restore 0 instead of 1. The 0.00001 case is the scale of a race that ran out of time,
        // which must come back as it was.
        for (int i = 0; i < c.pauses; ++i) play->OnClickFunction("Pause");
        if (c.pauses > 0) {
            EXPECT_EQ(engine.time().timeScale(), 0.0f);
        }
        for (int i = 0; i < c.resumes; ++i) {
            play->OnClickFunction("Resume");
            EXPECT_EQ(engine.time().timeScale(), c.after);
        }
    }
}

TEST_F(GamePlayTest, RestartAfterAFailureRunsTimeAgain) {
    startRace();
    engine.time().setTimeScale(0.0f);
    play->OnClickFunction("Restart");
    engine.step(0.02f);  // the reload, then the new scene's start
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_EQ(raceBuilds, 2);
    // The reload ran the builder again, so pausePanel is now the new scene's panel.
    EXPECT_FALSE(pausePanel->activeSelf());
}

TEST_F(GamePlayTest, ButtonClickedPlaysTheSoundOnItsOwnObject) {
    startRace();
    play->buttonClicked();
    EXPECT_EQ(click->playCount(), 1);
    EXPECT_EQ(otherSound->playCount(), 0);
    EXPECT_EQ(engine.audio().playCount("click"), 1u);
}

}  // namespace
}  // namespace game
