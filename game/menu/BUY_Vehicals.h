#pragma once
// A two-page shop panel: the first page sells its item for 3000 coins, the second for 7000.
// A bought item's page is hidden every frame from then on, whatever the page buttons show.
#include <cstdint>

#include "game/menu/MenuSteps.h"
#include "platform/engine/Component.h"

namespace platform {
class SceneObject;
}

namespace game {

class BUY_Vehicals : public platform::Component {
public:
    static constexpr std::int32_t kFirstPrice = 3000;
    static constexpr std::int32_t kSecondPrice = 7000;

    platform::SceneObject* Buy2 = nullptr;  // first page
    platform::SceneObject* Buy3 = nullptr;  // second page
    platform::SceneObject* previous = nullptr;
    // The cover's "press >" hint: shown only while no offer is open, where it would overlap BUY.
    platform::SceneObject* hint = nullptr;
    platform::SceneObject* Coins_Low = nullptr;
    // The pages' buy buttons, grey every frame the balance is below their price.
    platform::SceneObject* buyButton2 = nullptr;
    platform::SceneObject* buyButton3 = nullptr;
    glm::vec4 buyColor = menu::kBuyColor;
    glm::vec4 cannotAffordColor = menu::kCannotAffordColor;

    void Click_Next();
    void Click_Back();
    void BuyV2();
    void BuyV3();
    // The close button of `Coins_Low`.
    void exitCoinsLow();
    void update() override;

private:
    // The page state: each of the two is 0 or 1.
    std::int32_t Next = 0;
    std::int32_t back = 0;
};

}  // namespace game
