#pragma once
// The jet-ski showroom inside the vehicle selection panel: browse the three jet skis, buy them
// with coins, recolour them, and select one for the race. Every showing opens on the jet ski
// the player chose last, with the balance read afresh; each jet ski wears the colour last
// picked for it, which is also its paint in the race. A jet ski priced 0 is the free starter
// and counts as owned; one missing from the price list is not for sale.
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "game/menu/MenuSteps.h"
#include "platform/engine/Component.h"

namespace platform {
class AudioSource;
class Button;
class Text;
class SceneObject;
struct Material;
struct Texture;
}  // namespace platform

namespace game {

class CarSelection : public platform::Component {
public:
    // Written once per showing; the two line breaks belong to the line.
    static constexpr std::string_view kEnabledLine = "CarSelection is enabled\n\n";
    static constexpr float kHandHintSeconds = 3.0f;
    // A purchase: the balance counts down to what is left, and its effect shows this long.
    static constexpr float kBalanceCountSeconds = 0.8f;
    static constexpr float kPurchaseEffectSeconds = 1.2f;
    static constexpr std::string_view kOwnedText = "OWNED";
    static constexpr std::string_view kNotForSaleText = "NOT FOR SALE";

    platform::SceneObject* _modeSelection = nullptr;
    platform::Material* _JetSkydumperMaterial = nullptr;  // jet ski 0
    std::vector<const platform::Texture*> _JetSkydumperTextures;
    platform::Material* _jetSkyLoderMaterial = nullptr;  // jet ski 1
    std::vector<const platform::Texture*> _jetSkyLoderTextures;
    platform::Material* _JetSkygarbeMaterial = nullptr;  // jet ski 2
    std::vector<const platform::Texture*> _JetSkygarbeTextures;
    std::vector<platform::SceneObject*> _vehicleColorPanels;
    // Per vehicle index, per colour: the mark shown on the swatch of the colour it wears.
    std::vector<std::vector<platform::SceneObject*>> _colourMarks;
    platform::SceneObject* _animatingHand = nullptr;
    platform::SceneObject* _mainMenuCanvas = nullptr;  // its sound is the click of back
    platform::SceneObject* _leftButton = nullptr;
    platform::SceneObject* _rightButton = nullptr;
    platform::SceneObject* _mainMenuPanel = nullptr;
    platform::SceneObject* _notEnoughPanel = nullptr;
    std::vector<platform::SceneObject*> _vehicles;
    std::vector<platform::SceneObject*> Spacifcation;
    platform::SceneObject* _select = nullptr;
    platform::SceneObject* _buy = nullptr;
    // The buy button's colour, and its colour while the balance is below the price, so that a
    // jet ski out of reach looks it before the player presses.
    glm::vec4 _buyColor = menu::kBuyColor;
    glm::vec4 _cannotAffordColor = menu::kCannotAffordColor;
    platform::Button* _priceButton = nullptr;  // label on its first child
    platform::SceneObject* _carSelection = nullptr;
    platform::Button* _coins = nullptr;  // label on its first child
    // Per vehicle index: the price line of its stats sheet, which says "OWNED" once
    // the jet ski is the player's.
    std::vector<platform::Text*> _sheetPrices;
    platform::AudioSource* _purchaseSound = nullptr;
    platform::SceneObject* _purchaseEffect = nullptr;  // shown for a moment after a purchase
    std::int32_t _current = 0;

private:
    std::int32_t _prev = 0;

public:
    std::vector<std::int32_t> _prices = std::vector<std::int32_t>(3, 0);

    void onEnable() override;

    void right();
    void left();
    void buy();
    void select();
    void back();
    void exitNotEnough();
    void RightSfacification();
    void JetSkyDumperColorChange(std::int32_t index);
    void jetSkyLoderColorChange(std::int32_t index);
    void JetSkygarbeColorChange(std::int32_t index);
    void buttonClicked();

    // Hides the hand hint once the player has had a few seconds to see it.
    platform::Routine animateHand();

    // The jet ski the player chose ("SelectedCar", 0 when it names none of `_vehicles`), and
    // the stage showing it alone in its stored colour: the main menu's picture of it.
    std::int32_t chosenVehicle() const;
    void showChosenOnStage();
    // Owned: its key is set, or its listed price is 0.
    bool owned(std::int32_t vehicle) const;

private:
    void moveTo(std::int32_t next);
    void showOffer();
    void wearStoredColour(std::int32_t vehicle, platform::Material* material,
                          const std::vector<const platform::Texture*>& textures);
    void markColour(std::int32_t vehicle, std::int32_t colour);
    std::int32_t priceAt(std::int32_t index) const;
    bool priceListed(std::int32_t index) const;
    void wearStoredColours();
    void labelSheetPrices();
    platform::Routine celebratePurchase(std::int32_t from, std::int32_t to);
    void logCurrentPrice(std::int32_t price);
    void logColorPanel();
    void changeColor(std::int32_t vehicle, platform::Material* material,
                     const std::vector<const platform::Texture*>& textures, std::int32_t index);

    std::int32_t _coinsCash = 0;
    std::vector<platform::Transform*> _carsTranforms;
};

}  // namespace game
