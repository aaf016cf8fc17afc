/*
 * Drives the menu component on a bare scene, with ten empty panel objects and one click sound, and
 * checks what each press leaves behind in the engine. The fixture builds that scene, and its
 * helpers turn panel states, advert history and sound plays into plain values that tests compare.
 * A scene has to be built before a press, because the build sets the menu pointer the tests press
 * through. The static flags on Game_Play and Main_Menu outlive both scene and engine, so the
 * fixture zeroes them around each test. The later tests cover reopening a list after a race, the
 * wait before a race loads, and the order of quitting and clicking.
 */
#include "game/menu/Main_Menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/progress/Keys.h"
#include "game/race/Game_Play.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"

namespace game {
namespace {

// Two distinct addresses, so a button that opened the other one's page would fail its row.
constexpr const char* kGamePage = "https://apps.example.com/jetski-racer";
constexpr const char* kDeveloperPage = "https://apps.example.com/developer/small-studio";

using Names = std::vector<std::string>;

// Ties a scene object's name to the menu field that holds it, so one table can build the panels,
// set them and read them back. The field is a pointer to member, resolved against the current
// menu, and so stays valid when the menu is rebuilt.
struct Panel {
    const char* name;
    platform::SceneObject* Main_Menu::*field;
    bool shownAtLoad;
};

// The menu's panels as the scene loads them: the main panel and the sound-on marker shown.
const Panel kPanels[] = {
    {"Main_Penal", &Main_Menu::Main_Penal, true},
    {"Sea_Level_Selection", &Main_Menu::Sea_Level_Selection, false},
    {"Forest_Level_Selection", &Main_Menu::Forest_Level_Selection, false},
    {"Cave_Level_Selection", &Main_Menu::Cave_Level_Selection, false},
    {"Vechile_Selection", &Main_Menu::Vechile_Selection, false},
    {"loading", &Main_Menu::loading, false},
    {"Exit_Penal", &Main_Menu::Exit_Penal, false},
    {"mode_Selection", &Main_Menu::mode_Selection, false},
    {"SoundOn", &Main_Menu::SoundOn, true},
    {"SoundOff", &Main_Menu::SoundOff, false},
};

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override { resetFlags(); }
    void TearDown() override { resetFlags(); }
    // Runs before and after each test: before, so that a test starts from known flags, and after,
    // so that nothing set here reaches other tests in the same process.
    static void resetFlags() {
        Game_Play::N = 0;
        Main_Menu::C = 0;
        Main_Menu::V = 0;
    }

    // Can be called again on the same engine, as after a race: menu then points at the new
    // component, while the store and the static flags keep their values. The scene goes in under
    // index 0, which the launch tests compare with the active index.
    void buildMenu() {
        engine->buildScene(
            [&](platform::Scene& s) {
                platform::SceneObject& canvas = s.create("MenuCanvas");
                // The clip name has to match the one clicks() counts.
                canvas.addComponent<platform::AudioSource>().clip = "click";
                menu = &canvas.addComponent<Main_Menu>();
                menu->GamePageUrl = kGamePage;
                menu->DeveloperPageUrl = kDeveloperPage;
                for (const Panel& panel : kPanels) {
                    platform::SceneObject& object = s.create(panel.name);
                    object.setActive(panel.shownAtLoad);
                    // The fields are filled by hand here, so a panel added to Main_Menu needs a
                    // row in kPanels or its pointer is not set by this fixture.
                    menu->*panel.field = &object;
                }
            },
            0);
    }

    // Sets the panels directly, without going through the menu's own methods, so a row can begin
    // from any state. A panel not listed is hidden, including the sound markers, which is why the
    // rows name SoundOn or SoundOff too.
    void showOnly(const Names& shown) {
        for (const Panel& panel : kPanels) {
            (menu->*panel.field)->setActive(std::find(shown.begin(), shown.end(), panel.name) != shown.end());
        }
    }

    // Returns names in kPanels order, not in the order they were shown. Expected lists are
    // compared element by element and must follow that order: Exit over the main panel gives
    // Main_Penal, Exit_Penal, SoundOn.
    Names shownPanels() const {
        Names shown;
        for (const Panel& panel : kPanels) {
            // Reads the panel's own flag, the one setActive writes, and not the state of its
            // parents.
            if ((menu->*panel.field)->activeSelf()) shown.emplace_back(panel.name);
        }
        return shown;
    }

    // Flattens the advert history to words, oldest index first. A request with placement 0 reads
    // "interstitial 0", while one with a negative placement stays bare, as in "hide-banner".
    Names adRequests() const {
        Names requests;
        const auto& history = engine->ads().history();
        for (std::size_t k = 0; k < history.kept(); ++k) {
            const platform::AdRecord& record = history.at(k);
            // Deferred records are left out, so the expected lists name only the other requests.
            if (record.deferred) continue;
            std::string request(platform::toString(record.request));
            if (record.placement >= 0) request += " " + std::to_string(record.placement);
            requests.push_back(request);
        }
        return requests;
    }

    std::size_t clicks() const { return engine->audio().playCount("click"); }

    // Held by pointer so that a test can swap in a fresh engine. The menu pointer below does not
    // own its component and is stale after a swap until buildMenu() runs.
    std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
    Main_Menu* menu = nullptr;
};

TEST_F(MainMenuTest, ButtonsMoveBetweenPanelsWithTheirClicksAndAdverts) {
    // The defaults describe a plain button: one click, no adverts, volume untouched, no page, no
    // quit. A row states only what differs, and its designated initialisers must keep the order of
    // these fields.
    struct FlowCase {
        const char* button;
        Names shownBefore;
        std::function<void(Main_Menu&)> press;
        Names shownAfter;
        std::size_t clicks = 1;
        Names adverts = {};
        float volume = 0.5f;  // the volume before every press
        Names urls = {};
        bool quit = false;
    };
    const Names sea{"Sea_Level_Selection", "SoundOn"};
    // A pointer to a member function fits press directly, since std::function calls it on the menu
    // passed in. SelelctLevel takes a level number and therefore needs a lambda.
    const FlowCase cases[] = {
        {.button = "Play",
         .shownBefore = {"Main_Penal", "SoundOn"},
         .press = &Main_Menu::Play,
         .shownAfter = {"Vechile_Selection", "SoundOn"}},
        {.button = "Select",
         .shownBefore = {"Vechile_Selection", "SoundOn"},
         .press = &Main_Menu::Select,
         .shownAfter = {"mode_Selection", "SoundOn"},
         .clicks = 0,
         .adverts = {"initialize", "hide-banner"}},
        {.button = "vechile_Back",
         .shownBefore = {"Vechile_Selection", "SoundOn"},
         .press = &Main_Menu::vechile_Back,
         .shownAfter = {"Main_Penal", "SoundOn"},
         .clicks = 0,
         .adverts = {"initialize", "interstitial 0"}},
        {.button = "Mode_Selection_Back",
         .shownBefore = {"mode_Selection", "SoundOn"},
         .press = &Main_Menu::Mode_Selection_Back,
         .shownAfter = {"Main_Penal", "SoundOn"},
         .adverts = {"initialize", "interstitial 0"}},
        {.button = "Sea_Mode",
         .shownBefore = {"mode_Selection", "SoundOn"},
         .press = &Main_Menu::Sea_Mode,
         .shownAfter = sea},
        {.button = "Forest_Mode",
         .shownBefore = {"mode_Selection", "SoundOn"},
         .press = &Main_Menu::Forest_Mode,
         .shownAfter = {"Forest_Level_Selection", "SoundOn"}},
        {.button = "Cave_Mode",
         .shownBefore = {"mode_Selection", "SoundOn"},
         .press = &Main_Menu::Cave_Mode,
         .shownAfter = {"Cave_Level_Selection", "SoundOn"}},
        {.button = "Sea_Selection_Back",
         .shownBefore = sea,
         .press = &Main_Menu::Sea_Selection_Back,
         .shownAfter = {"mode_Selection", "SoundOn"},
         .adverts = {"initialize", "interstitial 0"}},
        {.button = "Forest_Selection_Back",
         .shownBefore = {"Forest_Level_Selection", "SoundOn"},
         .press = &Main_Menu::Forest_Selection_Back,
         .shownAfter = {"mode_Selection", "SoundOn"},
         .adverts = {"initialize", "interstitial 0"}},
        {.button = "Cave_Selection_Back",
         .shownBefore = {"Cave_Level_Selection", "SoundOn"},
         .press = &Main_Menu::Cave_Selection_Back,
         .shownAfter = {"mode_Selection", "SoundOn"},
         .adverts = {"initialize", "interstitial 0"}},
        {.button = "SelelctLevel",
         .shownBefore = sea,
         .press = [](Main_Menu& m) { m.SelelctLevel(27); },
         .shownAfter = {"Sea_Level_Selection", "loading", "SoundOn"},
         .adverts = {"banner 0"}},
        {.button = "Exit over the main panel",
         .shownBefore = {"Main_Penal", "SoundOn"},
         .press = &Main_Menu::Exit,
         .shownAfter = {"Main_Penal", "Exit_Penal", "SoundOn"}},
        {.button = "Exit over a level list",
         .shownBefore = sea,
         .press = &Main_Menu::Exit,
         .shownAfter = {"Sea_Level_Selection", "Exit_Penal", "SoundOn"}},
        {.button = "ExitNo",
         .shownBefore = {"Main_Penal", "Exit_Penal", "SoundOn"},
         .press = &Main_Menu::ExitNo,
         .shownAfter = {"Main_Penal", "SoundOn"}},
        {.button = "ExitYes",
         .shownBefore = {"Main_Penal", "Exit_Penal", "SoundOn"},
         .press = &Main_Menu::ExitYes,
         .shownAfter = {"Main_Penal", "Exit_Penal", "SoundOn"},
         .quit = true},
        {.button = "SoundOFF",
         .shownBefore = sea,
         .press = &Main_Menu::SoundOFF,
         .shownAfter = {"Sea_Level_Selection", "SoundOff"},
         .volume = 0.0f},
        {.button = "SoundON",
         .shownBefore = {"Main_Penal", "SoundOff"},
         .press = &Main_Menu::SoundON,
         .shownAfter = {"Main_Penal", "SoundOn"},
         .volume = 1.0f},
        {.button = "RateUs",
         .shownBefore = {"Main_Penal", "SoundOn"},
         .press = &Main_Menu::RateUs,
         .shownAfter = {"Main_Penal", "SoundOn"},
         .urls = {std::string(kGamePage)}},
        {.button = "More",
         .shownBefore = {"Main_Penal", "SoundOn"},
         .press = &Main_Menu::More,
         .shownAfter = {"Main_Penal", "SoundOn"},
         .urls = {std::string(kDeveloperPage)}},
        {.button = "buttonClicked", .shownBefore = sea, .press = &Main_Menu::buttonClicked, .shownAfter = sea},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.button);
        // Click counts, adverts, opened pages and the quit request add up over an engine's life,
        // so each row gets its own. The static flags are not reset between rows.
        engine = std::make_unique<platform::Engine>();
        buildMenu();
        // This frame comes before the volume and panels are set, so the menu's start-up work
        // cannot overwrite the row's starting state.
        engine->step(1 / 60.f);
        // Halfway, so that both a drop to 0 and a rise to 1 show up, as does any change by a
        // button that should leave the volume alone.
        engine->audio().setVolume(0.5f);
        showOnly(c.shownBefore);

        c.press(*menu);

        EXPECT_EQ(shownPanels(), c.shownAfter);
        EXPECT_EQ(clicks(), c.clicks);
        EXPECT_EQ(adRequests(), c.adverts);
        EXPECT_FLOAT_EQ(engine->audio().volume(), c.volume);
        EXPECT_EQ(engine->device().openedUrls(), c.urls);
        EXPECT_EQ(engine->device().quitRequested(), c.quit);
    }
}

// Back from a race the menu opens the list of the environment just raced, alone, whatever
// lists were used earlier in the run; the flag is taken once.
TEST_F(MainMenuTest, StartOpensTheListOfTheLevelJustRacedAlone) {
    struct Case {
        int n;
        int level;
        Names shown;
    };
    const Names loadState{"Main_Penal", "SoundOn"};
    // The rows pin the environments by level number: 1 and 10 open the forest list, 11 the cave
    // list, 21 and 30 the sea list. The numbers just outside, 0 and 31, leave the panels as
    // loaded.
    const Case cases[] = {
        {0, 5, loadState},  // not back from a race
        {1, 1, {"Forest_Level_Selection", "SoundOn"}},
        {1, 10, {"Forest_Level_Selection", "SoundOn"}},
        {1, 11, {"Cave_Level_Selection", "SoundOn"}},
        {1, 21, {"Sea_Level_Selection", "SoundOn"}},
        {1, 30, {"Sea_Level_Selection", "SoundOn"}},
        {1, 0, loadState},  // no level stored: nothing to go back to
        {1, 31, loadState},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "N=" << c.n << " level " << c.level);
        Game_Play::N = c.n;
        Main_Menu::C = 1;  // every list used earlier in this run
        Main_Menu::V = 1;
        // The flag and the level are set before the build, because the menu chooses its list from
        // them as it starts.
        engine->store().setInt(keys::kLevels, c.level);
        buildMenu();
        engine->step(1 / 60.f);
        EXPECT_EQ(shownPanels(), c.shown);
        // Holds for the rejected levels too: 0 and 31 open no list, yet the flag is still used up.
        EXPECT_EQ(Game_Play::N, 0);
    }
}

// A sea race after a forest race: Back walks up one level at a time, never through another list.
TEST_F(MainMenuTest, BackFromAReopenedListGoesUpOneLevelAtATime) {
    buildMenu();
    engine->step(1 / 60.f);
    // Leaves the forest list as the last one used in the first menu, so the second menu has an
    // earlier choice it must not fall back on.
    menu->Forest_Mode();
    Game_Play::N = 1;
    engine->store().setInt(keys::kLevels, 24);
    buildMenu();
    engine->step(1 / 60.f);
    EXPECT_EQ(shownPanels(), (Names{"Sea_Level_Selection", "SoundOn"}));
    menu->Sea_Selection_Back();
    EXPECT_EQ(shownPanels(), (Names{"mode_Selection", "SoundOn"}));
    menu->Mode_Selection_Back();
    EXPECT_EQ(shownPanels(), (Names{"Main_Penal", "SoundOn"}));
}

TEST_F(MainMenuTest, LevelButtonStoresTheLevelAndLoadsTheRaceHalfASecondLater) {
    // Gives index 1 a scene to load, so the launch shows as a change of the active index.
    engine->registerScene(1, [](platform::Scene& s) { s.create("RaceMarker"); });
    buildMenu();
    engine->step(0.25f);
    menu->SelelctLevel(7);
    EXPECT_EQ(engine->store().getInt(keys::kLevels), 7);
    engine->step(0.25f);
    menu->SelelctLevel(12);  // a second press within the wait
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    // By now 0.5 s have passed since the first press but only 0.25 s since the second. The load
    // happening here shows that the second press does not restart the wait, though its level, 12,
    // replaces the stored 7.
    engine->step(0.25f);  // the first press's wait is over
    EXPECT_EQ(engine->activeSceneIndex(), 1);
    EXPECT_EQ(engine->store().getInt(keys::kLevels), 12);
}

TEST_F(MainMenuTest, LaunchWaitsOnGameTime) {
    engine->registerScene(1, [](platform::Scene& s) { s.create("RaceMarker"); });
    buildMenu();
    engine->time().setTimeScale(0.0f);
    menu->SelelctLevel(3);
    // Ten long frames at time scale 0 add no game time, so the wait makes no progress.
    for (int frame = 0; frame < 10; ++frame) engine->step(1.0f);
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    engine->time().setTimeScale(0.5f);
    // At scale 0.5 this frame adds 0.25 s of game time, half the wait; the next one completes the
    // 0.5 s.
    engine->step(0.5f);
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    engine->step(0.5f);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
}

TEST_F(MainMenuTest, ExitYesAsksToQuitBeforeTheClick) {
    // Notes how many clicks had played at the moment quit() arrives, which counts taken after the
    // press could not tell. The starting -1 keeps "quit was never asked" apart from "asked before
    // any click", which is 0.
    struct ClickCountAtQuit : platform::DeviceHandler {
        explicit ClickCountAtQuit(const platform::Audio& a) : audio(a) {}
        void vibrate() override {}
        void openUrl(const std::string&) override {}
        void quit() override { clicksAtQuit = static_cast<int>(audio.playCount("click")); }
        const platform::Audio& audio;
        int clicksAtQuit = -1;
    } handler(engine->audio());
    engine->device().setHandler(&handler);
    buildMenu();
    menu->ExitYes();
    EXPECT_EQ(handler.clicksAtQuit, 0);
    EXPECT_EQ(clicks(), 1u);
    // The handler is local to this test while the engine belongs to the fixture and is destroyed
    // later, so it is detached before it goes out of scope.
    engine->device().setHandler(nullptr);
}

}  // namespace
}  // namespace game
