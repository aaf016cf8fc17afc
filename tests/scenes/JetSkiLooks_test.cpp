// What the player picks in the menu is what they race: the showroom colour and the shop's
// extras, through the real menu and race scenes.
#include <gtest/gtest.h>

#include <string>

#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/JetSkiController.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/MeshRenderer.h"
#include "scenes/SceneIndex.h"

namespace scenes {
namespace {

// Both tests press the menu's own buttons, let the engine step between screens and then inspect
// the race scene by object name. Choices travel from menu to race through the engine's store,
// which survives each scene load. A press asserts that its button is on screen, so the presses
// must follow the order of the panels.
class JetSkiLooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameScenes(engine);
        engine.loadSceneNow(kMenuScene);
        wait(0.1f);
    }
    void press(const std::string& name) {
        platform::SceneObject* object = engine.scene().find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->activeInHierarchy()) << name << " is not on screen";
        object->getComponent<platform::Button>()->click();
    }
    bool shown(const std::string& name) {
        platform::SceneObject* object = engine.scene().find(name);
        return object && object->activeInHierarchy();
    }
    void wait(float seconds) {
        // Steps whole frames until at least the time asked for has passed.
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) engine.step(1.0f / 60.0f);
    }
    // Starts from the showroom, so PlayButton must have been pressed before.
    void startLevelOne() {
        press("SelectButton");
        press("ForestMode");
        press("Level1");
        // The race is not loaded within the press itself; these frames let the change of scene
        // finish before the index is checked.
        wait(0.6f);
        ASSERT_EQ(engine.activeSceneIndex(), kRaceScene);
        wait(0.1f);
    }
    std::string paintOf(const std::string& jetSki) {
        const auto* mesh = engine.scene().find(jetSki)->getComponent<platform::MeshRenderer>();
        // The colour is told by the texture's name; a mesh without material or texture gives an
        // empty string.
        return mesh->material && mesh->material->mainTexture ? mesh->material->mainTexture->name : "";
    }

    platform::Engine engine;
};

TEST_F(JetSkiLooksTest, TheColourPickedInTheShowroomIsKeptAndPaintsTheRace) {
    press("PlayButton");
    wait(0.1f);
    EXPECT_TRUE(shown("ColourMark00"));  // the default colour, before any pick
    press("Colour02");
    // The button's first digit is the jet ski and its second the colour: Colour02 stores 2 under
    // the key of jet ski 0.
    EXPECT_EQ(engine.store().getInt(game::keys::carColourKey(0)), 2);
    EXPECT_TRUE(shown("ColourMark02"));
    EXPECT_FALSE(shown("ColourMark00"));
    // A failed ASSERT in the helper returns only from the helper, so this wrapper is what ends the
    // test.
    ASSERT_NO_FATAL_FAILURE(startLevelOne());
    EXPECT_EQ(paintOf("JetSki0"), "JetSki0Colour2");

    // Back in the menu the showroom opens with the same colour marked.
    engine.loadSceneNow(kMenuScene);
    wait(0.1f);
    press("PlayButton");
    wait(0.1f);
    EXPECT_TRUE(shown("ColourMark02"));
    EXPECT_EQ(paintOf("ShowroomJetSki0"), "JetSki0Colour2");
}

TEST_F(JetSkiLooksTest, ShopExtrasShowOnTheRaceJetSkiAndLeaveItsHandlingAlone) {
    struct Case {
        int flagBought, trimBought;
    };
    // Filled by the first case, {0, 0}, which must stay first: the later cases are compared with
    // these figures.
    float plainTopSpeed = 0.0f, plainTurnRate = 0.0f;  // of the jet ski without extras
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << "Buyed2 " << c.flagBought << ", Buyed3 " << c.trimBought);
        engine.store().setInt(game::keys::kRacingFlagBought, c.flagBought);
        engine.store().setInt(game::keys::kGoldTrimBought, c.trimBought);
        engine.loadSceneNow(kMenuScene);
        wait(0.1f);
        press("PlayButton");
        wait(0.1f);
        ASSERT_NO_FATAL_FAILURE(startLevelOne());
        EXPECT_EQ(shown("JetSki0RacingFlag"), c.flagBought == 1);
        EXPECT_EQ(shown("JetSki0GoldTrim"), c.trimBought == 1);
        const auto& drive = *engine.scene().find("JetSki0")->getComponent<platform::JetSkiController>();
        if (c.flagBought == 0 && c.trimBought == 0) {
            plainTopSpeed = drive.topSpeed;
            plainTurnRate = drive.turnRate;
        }
        EXPECT_EQ(drive.topSpeed, plainTopSpeed);
        EXPECT_EQ(drive.turnRate, plainTurnRate);
        // The trim object exists even when it is not bought, so this lookup holds in all four
        // cases. Without a collider it cannot change what the jet ski touches.
        EXPECT_EQ(engine.scene().find("JetSki0GoldTrimLeft")->getComponent<platform::Collider>(), nullptr);
    }
}

}  // namespace
}  // namespace scenes
