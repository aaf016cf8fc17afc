#include "game/menu/CarSelection.h"

#include <algorithm>
#include <string>

#include "game/cosmetics/JetSkiPaint.h"
#include "game/menu/MenuSteps.h"
#include "game/progress/Keys.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Material.h"

namespace game {

using menu::entryAt;
using menu::hide;
using menu::lengthOf;
using menu::show;

namespace {

// Everything is hidden before one entry is shown, so an index outside the list leaves the whole
// list hidden.
void showOnly(const std::vector<platform::SceneObject*>& list, std::int32_t index) {
    for (platform::SceneObject* entry : list) hide(entry);
    show(entryAt(list, index));
}

}  // namespace

// Opens on the jet ski the player chose last, so that an owner of a bought jet ski finds it
// without paging back to it.
void CarSelection::onEnable() {
    wearStoredColours();
    startRoutine(animateHand());
    log().line(kEnabledLine);
    _current = chosenVehicle();
    menu::setShown(_leftButton, _current > 0);
    menu::setShown(_rightButton, _current == 0 || _current < lengthOf(_vehicles) - 1);
    _coinsCash = store().getInt(keys::kCoinBalance);
    menu::setButtonLabel(_coins, " " + std::to_string(_coinsCash));
    if (!menu::shownSelf(_carSelection)) show(_carSelection);
    showOnly(_vehicles, _current);
    showOnly(_vehicleColorPanels, _current);
    if (_current == 0) {
        // Jet ski 0, the free starter, is offered for selection without a look at its key.
        hide(menu::objectOf(_priceButton));
        hide(_buy);
        show(_select);
    } else {
        showOffer();
    }
    showOnly(Spacifcation, _current);
    hide(_notEnoughPanel);
    hide(_purchaseEffect);
    labelSheetPrices();
    log().line("CurrentCarIndex-->>: " + std::to_string(_current) + " Price--->> 0");
    logColorPanel();
}

std::int32_t CarSelection::chosenVehicle() const {
    const std::int32_t stored = store().getInt(keys::kSelectedCar);
    return stored >= 0 && stored < lengthOf(_vehicles) ? stored : 0;
}

void CarSelection::showChosenOnStage() {
    wearStoredColours();
    showOnly(_vehicles, chosenVehicle());
}

void CarSelection::wearStoredColours() {
    wearStoredColour(2, _JetSkygarbeMaterial, _JetSkygarbeTextures);
    wearStoredColour(0, _JetSkydumperMaterial, _JetSkydumperTextures);
    wearStoredColour(1, _jetSkyLoderMaterial, _jetSkyLoderTextures);
}

void CarSelection::right() {
    hide(_notEnoughPanel);
    buttonClicked();
    // The shorter of the two lists ends the browsing: with three models and three stats panels the
    // last step is from 1 to 2.
    if (_current < lengthOf(_vehicles) - 1 && _current < lengthOf(Spacifcation) - 1) {
        moveTo(_current + 1);
        // Has to follow moveTo, which shows both arrows at any index from 1 up and would bring
        // this one back.
        if (_current == lengthOf(_vehicles) - 1) hide(_rightButton);
        showOffer();
    }
    // Logged even when no step was possible, with _current unchanged.
    logCurrentPrice(priceAt(_current));
    logColorPanel();
}

void CarSelection::left() {
    hide(_notEnoughPanel);
    buttonClicked();
    if (_current > 0) {
        moveTo(_current - 1);
        if (_current == 0) hide(_leftButton);
        showOffer();
    }
    logCurrentPrice(priceAt(_current));
}

// One step of browsing: the model, its stats panel and its colour panel swap in that order.
void CarSelection::moveTo(std::int32_t next) {
    // entryAt gives nullptr past a list's end and hide and show ignore that, so a colour panel
    // list shorter than the models does not stop the step.
    for (const auto* list : {&_vehicles, &Spacifcation, &_vehicleColorPanels}) {
        hide(entryAt(*list, _current));
        show(entryAt(*list, next));
    }
    _current = next;
    // Index 0 leaves both arrows alone: left hides its own, and the right one is already on from
    // the stop at 1.
    if (_current >= 1) {
        show(_leftButton);
        show(_rightButton);
    }
}

// An owned jet ski offers select; any other shows its price and the buy button. A free jet ski
// (price 0) is owned from the first start, so it never shows a "0" price or a buy button. A
// jet ski the price list does not name is not for sale: its buy button is grey and refuses.
void CarSelection::showOffer() {
    const std::int32_t price = priceAt(_current);
    if (owned(_current)) {
        hide(menu::objectOf(_priceButton));
        hide(_buy);
        show(_select);
    } else {
        show(menu::objectOf(_priceButton));
        if (priceListed(_current)) {
            menu::setButtonLabel(_priceButton, price);
        } else {
            menu::setButtonLabel(_priceButton, kNotForSaleText);
        }
        hide(_select);
        show(_buy);
        menu::showAffordable(_buy, priceListed(_current) && _coinsCash >= price, _buyColor, _cannotAffordColor);
    }
}

bool CarSelection::owned(std::int32_t vehicle) const {
    return store().getInt(keys::carKey(vehicle)) >= 1 || (priceListed(vehicle) && priceAt(vehicle) == 0);
}

void CarSelection::labelSheetPrices() {
    for (std::int32_t k = 0; k < lengthOf(_sheetPrices); ++k) {
        platform::Text* line = entryAt(_sheetPrices, k);
        if (!line) continue;
        if (owned(k)) {
            line->setText(kOwnedText);
        } else if (priceListed(k)) {
            line->setText(std::to_string(priceAt(k)) + " COINS");
        } else {
            line->setText(kNotForSaleText);
        }
    }
}

void CarSelection::wearStoredColour(std::int32_t vehicle, platform::Material* material,
                                    const std::vector<const platform::Texture*>& textures) {
    // An empty list has no entry to index below, so the material and the marks stay as they are.
    if (textures.empty()) return;
    const std::int32_t colour = JetSkiPaint::storedColour(store(), vehicle, lengthOf(textures));
    if (material) material->mainTexture = textures[static_cast<std::size_t>(colour)];
    markColour(vehicle, colour);
}

void CarSelection::markColour(std::int32_t vehicle, std::int32_t colour) {
    // entryAt works on lists of pointers and this is a list of lists, so the range is checked here
    // before the row is taken.
    if (vehicle < 0 || vehicle >= lengthOf(_colourMarks)) return;
    const std::vector<platform::SceneObject*>& marks = _colourMarks[static_cast<std::size_t>(vehicle)];
    for (std::int32_t k = 0; k < lengthOf(marks); ++k) menu::setShown(entryAt(marks, k), k == colour);
}

void CarSelection::buy() {
    const std::int32_t price = priceAt(_current);
    if (!priceListed(_current)) {
        log().line("Car " + std::to_string(_current) + " has no price: it is not for sale");
        return;
    }
    if (_coinsCash < price) {
        show(_notEnoughPanel);
        return;
    }
    const std::int32_t before = _coinsCash;
    hide(_buy);
    show(_select);
    hide(menu::objectOf(_priceButton));
    _coinsCash = menu::balanceAfterPurchase(_coinsCash, price);
    menu::setButtonLabel(_coins, _coinsCash);
    log().line("The Car Index: " + std::to_string(_current) + " Price: " + std::to_string(price) + "IsPurchased");
    platform::StoreBatch purchase(store());  // the coins and the jet ski: both or neither
    store().setInt(keys::kCoinBalance, _coinsCash);
    log().line("TotalCash: " + std::to_string(store().getInt(keys::kCoinBalance)));
    store().setInt(keys::carKey(_current), 1);
    labelSheetPrices();
    startRoutine(celebratePurchase(before, _coinsCash));
}

// The purchase is heard and seen, and the balance counts down from what it was to what is left.
platform::Routine CarSelection::celebratePurchase(std::int32_t from, std::int32_t to) {
    if (_purchaseSound) _purchaseSound->play();
    show(_purchaseEffect);
    float elapsed = 0.0f;
    while (elapsed < kPurchaseEffectSeconds) {
        co_await platform::NextFrame{};
        elapsed += time().deltaTime();
        const float share = std::min(1.0f, elapsed / kBalanceCountSeconds);
        menu::setButtonLabel(_coins, from + static_cast<long long>(static_cast<float>(to - from) * share));
    }
    menu::setButtonLabel(_coins, to);
    hide(_purchaseEffect);
}

void CarSelection::select() {
    buttonClicked();
    log().line("Car " + std::to_string(_current) + " Selected ");
    store().setInt(keys::kSelectedCar, _current);
    log().line("SelectedCar Player pref value: " + std::to_string(_current));
    show(_modeSelection);
    hide(_carSelection);
    sceneObject().setActive(false);
}

// The main menu shows the chosen jet ski again, not the one last browsed.
void CarSelection::back() {
    menu::playSoundOf(_mainMenuCanvas);
    show(_mainMenuPanel);
    hide(_carSelection);
    sceneObject().setActive(false);
    ads().showInterstitial(menu::kMenuPlacement);
    showChosenOnStage();
}

void CarSelection::exitNotEnough() { hide(_notEnoughPanel); }

void CarSelection::RightSfacification() {
    if (_current < lengthOf(Spacifcation) - 1) {
        hide(entryAt(Spacifcation, _current));
        show(entryAt(Spacifcation, _current + 1));
    }
}

// The 0 must match this jet ski's place in _vehicles, because changeColor compares it with
// _current and builds the store key from it. The same holds for 1 and 2 in the next two methods.
void CarSelection::JetSkyDumperColorChange(std::int32_t index) {
    changeColor(0, _JetSkydumperMaterial, _JetSkydumperTextures, index);
}

void CarSelection::jetSkyLoderColorChange(std::int32_t index) {
    changeColor(1, _jetSkyLoderMaterial, _jetSkyLoderTextures, index);
}

void CarSelection::JetSkygarbeColorChange(std::int32_t index) {
    changeColor(2, _JetSkygarbeMaterial, _JetSkygarbeTextures, index);
}

// A colour button acts only while its own jet ski is on display, and the colour it picks is kept
// for that jet ski. An index the texture list does not have (a miswired button) leaves the
// colour as it is.
void CarSelection::changeColor(std::int32_t vehicle, platform::Material* material,
                               const std::vector<const platform::Texture*>& textures, std::int32_t index) {
    buttonClicked();
    if (_current != vehicle) return;
    if (index < 0 || index >= lengthOf(textures)) {
        log().line("No colour " + std::to_string(index) + " for car " + std::to_string(vehicle) + ": it has " +
                   std::to_string(textures.size()) + " colours");
        return;
    }
    // Without a material the pick is still stored and marked.
    if (material) material->mainTexture = textures[static_cast<std::size_t>(index)];
    store().setInt(keys::carColourKey(vehicle), index);
    markColour(vehicle, index);
}

void CarSelection::buttonClicked() { menu::playSoundOf(&sceneObject()); }

platform::Routine CarSelection::animateHand() {
    co_await platform::WaitForSeconds{kHandHintSeconds};
    hide(_animatingHand);
}

// A price list shorter than the jet skis on display reads as price 0 there, in the logs; the
// jet ski is not for sale all the same.
std::int32_t CarSelection::priceAt(std::int32_t index) const {
    return priceListed(index) ? _prices[static_cast<std::size_t>(index)] : 0;
}

bool CarSelection::priceListed(std::int32_t index) const { return index >= 0 && index < lengthOf(_prices); }

void CarSelection::logCurrentPrice(std::int32_t price) {
    log().line("CurrentCarIndex-->>: " + std::to_string(_current) + " Price--->> " + std::to_string(price));
}

void CarSelection::logColorPanel() {
    const platform::SceneObject* panel = entryAt(_vehicleColorPanels, _current);
    // A missing panel is logged with an empty name.
    log().line("Color Panel of " + (panel ? panel->name() : std::string()) + " is activated ");
}

}  // namespace game
