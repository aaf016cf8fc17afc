// The real menu scene remembers the player's jet ski: from its first frame the stage shows the
// chosen one, in the colour picked for it, and the showroom opens on it.
#include <gtest/gtest.h>

#include <string>

#include "game/menu/CarSelection.h"
#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Material.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/MeshRenderer.h"
#include "scenes/SceneIndex.h"

namespace scenes {
namespace {

TEST(MenuChosenJetSki, TheStageAndTheShowroomShowTheChosenJetSkiInItsColour) {
    constexpr int kChosen = 1;
    constexpr int kColour = 2;
    platform::Engine engine;
    registerGameScenes(engine);
    // Jet ski 1 and colour 2 go into the store before the scene loads, so the menu can only get
    // them by reading the store; neither is index 0, so a menu that fell back to the first entry
    // would fail here.
    engine.store().setInt(game::keys::kSelectedCar, kChosen);
    engine.store().setInt(game::keys::carKey(kChosen), 1);
    engine.store().setInt(game::keys::carColourKey(kChosen), kColour);
    engine.loadSceneNow(kMenuScene);
    engine.step(1.0f / 60.0f);
    // Of the models 0, 1 and 2 only 1 may be active. The lookup must also return hidden objects,
    // since the two inactive models are dereferenced as well.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const platform::SceneObject& model = *engine.scene().find("ShowroomJetSki" + std::to_string(i));
        EXPECT_EQ(model.activeInHierarchy(), i == kChosen);
    }
    const platform::Material& paint = *engine.scene()
                                           .find("ShowroomJetSki" + std::to_string(kChosen))
                                           ->getComponent<platform::MeshRenderer>()
                                           ->material;
    // With jet ski 1 and colour 2 the expected texture name is "JetSki1Colour2".
    EXPECT_EQ(paint.mainTexture->name, "JetSki" + std::to_string(kChosen) + "Colour" + std::to_string(kColour));

    engine.scene().find("PlayButton")->getComponent<platform::Button>()->click();
    // The click comes between two steps, and one frame runs before the showroom's state is read.
    engine.step(1.0f / 60.0f);
    const game::CarSelection& showroom = *engine.scene().find("Vechile_Selection")->getComponent<game::CarSelection>();
    EXPECT_EQ(showroom._current, kChosen);
    EXPECT_TRUE(engine.scene().find("SelectButton")->activeInHierarchy());
    EXPECT_FALSE(engine.scene().find("BuyButton")->activeInHierarchy());
}

}  // namespace
}  // namespace scenes
