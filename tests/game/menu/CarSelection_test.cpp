/*
 * Runs the showroom panel in a small menu scene with three jet skis of three colours each, and
 * checks browsing, buying, selecting and recolouring. The save holds the chosen jet ski,
 * ownership, colours and coins; opening the showroom reads them, so tests write the store first
 * and open afterwards. A reopening needs the panel closed beforehand, which select() and back() do
 * themselves. The helpers read active objects, labels and material textures, and some also check
 * that related objects agree. The log and the click count add up over a test, so expectations are
 * relative to an earlier point.
 */
#include "game/menu/CarSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/progress/Keys.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Material.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;
using Indexes = std::vector<int>;

class CarSelectionTest : public ::testing::Test {
protected:
    // Builds the menu with the showroom closed, so a test can write the save before the first
    // opening. It appends to the textures member, so it must run once per fixture object.
    void SetUp() override {
        engine.buildScene([&](platform::Scene& s) {
            platform::SceneObject& object = s.create("Showroom");
            // The name is what clicks() counts; the canvas below has its own clip, so the tests
            // can tell which source played.
            object.addComponent<platform::AudioSource>().clip = "click";
            showroom = &object.addComponent<CarSelection>();
            object.setActive(false);  // the vehicle selection panel is closed when the menu loads

            CarSelection& c = *showroom;
            c._modeSelection = hidden(s, "ModeSelection");
            const char* names[] = {"Dumper", "Loader", "Garbe"};
            // The loop sets each material to colour 2 at first, so reading colour 0 later shows
            // that the showroom applied the default.
            platform::Material** materials[] = {&c._JetSkydumperMaterial, &c._jetSkyLoderMaterial,
                                                &c._JetSkygarbeMaterial};
            std::vector<const platform::Texture*>* textureLists[] = {&c._JetSkydumperTextures, &c._jetSkyLoderTextures,
                                                                     &c._JetSkygarbeTextures};
            for (int k = 0; k < 3; ++k) {
                for (int colour = 0; colour < 3; ++colour) {
                    textures[k].push_back(&s.createTexture(names[k] + std::to_string(colour),
                                                           glm::vec3(0.1f * static_cast<float>(colour))));
                }
                *textureLists[k] = textures[k];
                *materials[k] = &s.createMaterial(names[k], textures[k][2]);
                c._vehicleColorPanels.push_back(&s.create(std::string(names[k]) + "Colors"));
                // The reference is good until the next emplace_back, which may move the inner
                // lists, so it is taken anew for each jet ski.
                auto& marks = c._colourMarks.emplace_back();
                for (int colour = 0; colour < 3; ++colour) {
                    marks.push_back(&s.create(std::string(names[k]) + "Mark" + std::to_string(colour)));
                }
                c._vehicles.push_back(&s.create("JetSki" + std::to_string(k)));
                c.Spacifcation.push_back(&s.create("Stats" + std::to_string(k)));
            }
            c._animatingHand = &s.create("Hand");
            platform::SceneObject& canvas = s.create("MainCanvas");
            canvas.addComponent<platform::AudioSource>().clip = "canvasClick";
            c._mainMenuCanvas = &canvas;
            c._leftButton = &s.create("Left");
            c._rightButton = &s.create("Right");
            c._mainMenuPanel = hidden(s, "MainPanel");
            // Left shown, unlike the main panel above, so that opening the showroom has to hide
            // it.
            c._notEnoughPanel = &s.create("NotEnough");
            c._select = &s.create("Select");
            c._buy = &s.create("Buy");
            c._buy->addComponent<platform::Image>();
            c._priceButton = &labelledButton(s, "Price");
            c._carSelection = hidden(s, "VehicleSelection");
            c._coins = &labelledButton(s, "Coins");
            // Indexed by jet ski: the 0 makes the first one the free starter, the others cost 500
            // and 1200.
            c._prices = {0, 500, 1200};
            for (int k = 0; k < 3; ++k) {
                c._sheetPrices.push_back(&s.create("SheetPrice" + std::to_string(k)).addComponent<platform::Text>());
            }
            platform::SceneObject& sound = s.create("PurchaseSound");
            c._purchaseSound = &sound.addComponent<platform::AudioSource>();
            c._purchaseSound->clip = "purchase";
            c._purchaseEffect = hidden(s, "PurchaseEffect");
        });
    }

    static platform::SceneObject* hidden(platform::Scene& s, const char* name) {
        platform::SceneObject& object = s.create(name);
        object.setActive(false);
        return &object;
    }
    static platform::Button& labelledButton(platform::Scene& s, const char* name) {
        platform::SceneObject& object = s.create(name);
        s.create(std::string(name) + "Label", &object).addComponent<platform::Text>();
        return object.addComponent<platform::Button>();
    }

    // Shows the showroom and runs one frame. If it may still be open, a test closes it first, so
    // that this counts as a new showing.
    void open() {
        showroom->sceneObject().setActive(true);
        engine.step(1 / 60.f);
    }
    // Returning the indexes rather than a count lets one comparison catch a wrong entry, an extra
    // one or none at all.
    static Indexes shown(const std::vector<platform::SceneObject*>& list) {
        Indexes indexes;
        for (std::size_t k = 0; k < list.size(); ++k) {
            if (list[k]->activeSelf()) indexes.push_back(static_cast<int>(k));
        }
        return indexes;
    }
    // Only the jet ski on display has its model, stats panel and colour panel shown.
    void expectOnDisplay(int index) const {
        EXPECT_EQ(shown(showroom->_vehicles), Indexes{index});
        EXPECT_EQ(shown(showroom->Spacifcation), Indexes{index});
        EXPECT_EQ(shown(showroom->_vehicleColorPanels), Indexes{index});
        EXPECT_EQ(showroom->_current, index);
    }
    // The price label when the buy offer is up, nullopt when select is offered.
    std::optional<std::string> offer() const {
        // Buy and select exclude each other, and the price button goes with buy; calling offer()
        // checks both rules as well as reading the label.
        const bool buying = showroom->_buy->activeSelf();
        EXPECT_NE(buying, showroom->_select->activeSelf());
        EXPECT_EQ(buying, showroom->_priceButton->sceneObject().activeSelf());
        return buying ? std::optional(showroom->_priceButton->label()->text()) : std::nullopt;
    }
    // Which colour each jet ski wears, read from its material, and which swatch carries the mark.
    Indexes worn() const {
        const platform::Material* materials[] = {showroom->_JetSkydumperMaterial, showroom->_jetSkyLoderMaterial,
                                                 showroom->_JetSkygarbeMaterial};
        // A texture is found by address in the jet ski's own list. One that is not there gives 3,
        // the list's size, which equals no expected colour.
        Indexes colours;
        for (int k = 0; k < 3; ++k) {
            const auto& list = textures[k];
            colours.push_back(
                static_cast<int>(std::find(list.begin(), list.end(), materials[k]->mainTexture) - list.begin()));
            EXPECT_EQ(shown(showroom->_colourMarks[static_cast<std::size_t>(k)]), Indexes{colours.back()})
                << "mark of jet ski " << k;
        }
        return colours;
    }
    std::string coinsLabel() const { return showroom->_coins->label()->text(); }
    // Copies the lines before clearing, so each call returns what was logged since the last one.
    Lines takeLog() {
        Lines lines = engine.log().lines();
        engine.log().clear();
        return lines;
    }
    std::size_t clicks() { return engine.audio().playCount("click"); }
    // The fallback -99 tells a key that was never written from a stored 0.
    int stored(std::string_view key) { return engine.store().getInt(key, -99); }

    platform::Engine engine;
    CarSelection* showroom = nullptr;
    std::vector<const platform::Texture*> textures[3];
};

// Opens the showroom on a blank save, then on an owned choice, then on choices that do not fit the
// save or the list.
TEST_F(CarSelectionTest, EveryShowingOpensOnTheChosenJetSki) {
    // With everything shown, the opening has to hide the entries that are not on display.
    for (auto* list : {&showroom->_vehicles, &showroom->Spacifcation, &showroom->_vehicleColorPanels}) {
        for (platform::SceneObject* entry : *list) entry->setActive(true);
    }
    open();
    expectOnDisplay(0);  // nothing chosen yet: the free starter
    EXPECT_EQ(coinsLabel(), " 0");
    EXPECT_EQ(offer(), std::nullopt);  // jet ski 0 is offered without a look at its key
    EXPECT_FALSE(showroom->_leftButton->activeSelf());
    EXPECT_TRUE(showroom->_rightButton->activeSelf());
    EXPECT_FALSE(showroom->_notEnoughPanel->activeSelf());
    EXPECT_TRUE(showroom->_carSelection->activeSelf());
    EXPECT_EQ(worn(), (Indexes{0, 0, 0}));  // nothing picked yet: the default colours
    EXPECT_EQ(takeLog(), (Lines{"CarSelection is enabled\n\n", "CurrentCarIndex-->>: 0 Price--->> 0",
                                "Color Panel of DumperColors is activated "}));

    // Jet ski 2 bought, recoloured and chosen; shown again with a balance earned meanwhile.
    engine.store().setInt(keys::carKey(2), 1);
    // Two steps from jet ski 0 reach jet ski 2, whose colour button works just while it is on
    // display.
    showroom->right();
    showroom->right();
    showroom->JetSkygarbeColorChange(1);
    // Stores 2 as the chosen jet ski and closes the showroom, so the open() below is a new
    // showing.
    showroom->select();
    // Written while the showroom is closed; the next opening must read it afresh.
    engine.store().setInt(keys::kCoinBalance, 750);
    takeLog();
    open();
    expectOnDisplay(2);
    EXPECT_EQ(coinsLabel(), " 750");
    EXPECT_EQ(offer(), std::nullopt);
    EXPECT_TRUE(showroom->_leftButton->activeSelf());
    EXPECT_FALSE(showroom->_rightButton->activeSelf());
    EXPECT_EQ(worn(), (Indexes{0, 0, 1}));  // jet ski 2 keeps the colour picked for it
    EXPECT_EQ(takeLog(), (Lines{"CarSelection is enabled\n\n", "CurrentCarIndex-->>: 2 Price--->> 0",
                                "Color Panel of GarbeColors is activated "}));

    // A chosen jet ski the save does not own (edited by hand) is offered for sale; an index
    // the showroom does not have opens the starter.
    const struct {
        int stored, onDisplay;
        std::optional<std::string> price;
    } edited[] = {{1, 1, "500"}, {3, 0, std::nullopt}, {-1, 0, std::nullopt}};
    // Jet ski 1 exists but is not owned, so it shows its price; 3 is one past the last index and
    // -1 is below the first, so both open jet ski 0.
    for (const auto& c : edited) {
        SCOPED_TRACE(c.stored);
        showroom->sceneObject().setActive(false);
        engine.store().setInt(keys::kSelectedCar, c.stored);
        open();
        expectOnDisplay(c.onDisplay);
        EXPECT_EQ(offer(), c.price);
    }
}

TEST_F(CarSelectionTest, BrowsingOffersOwnedJetSkisForSelectionAndTheOthersForSale) {
    engine.store().setInt(keys::carKey(2), 1);
    open();
    takeLog();
    struct Step {
        const char* button;
        void (CarSelection::*press)();
        int current;
        bool leftShown, rightShown;
        std::optional<std::string> price;  // nullopt: select is offered
        Lines log;
    };
    // From jet ski 0 the steps reach 1, 2, 2, 1, 0 and 0: a press at either end stays put but
    // still refreshes the panel, logs and clicks. Moving right also logs the colour panel, moving
    // left does not.
    const Step steps[] = {
        {"right",
         &CarSelection::right,
         1,
         true,
         true,
         "500",
         {"CurrentCarIndex-->>: 1 Price--->> 500", "Color Panel of LoaderColors is activated "}},
        {"right",
         &CarSelection::right,
         2,
         true,
         false,
         std::nullopt,
         {"CurrentCarIndex-->>: 2 Price--->> 1200", "Color Panel of GarbeColors is activated "}},
        {"right at the end",
         &CarSelection::right,
         2,
         true,
         false,
         std::nullopt,
         {"CurrentCarIndex-->>: 2 Price--->> 1200", "Color Panel of GarbeColors is activated "}},
        {"left", &CarSelection::left, 1, true, true, "500", {"CurrentCarIndex-->>: 1 Price--->> 500"}},
        // Back on jet ski 0, whose key was never set: free, so it is owned all the same.
        {"left", &CarSelection::left, 0, false, true, std::nullopt, {"CurrentCarIndex-->>: 0 Price--->> 0"}},
        {"left at the start",
         &CarSelection::left,
         0,
         false,
         true,
         std::nullopt,
         {"CurrentCarIndex-->>: 0 Price--->> 0"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.button << " to " << step.current);
        // Shown again before each press, so every step must clear it.
        showroom->_notEnoughPanel->setActive(true);
        const std::size_t clicksBefore = clicks();
        CarSelection& room = *showroom;  // GCC 12's vptr check miscompiles `member->*method` in this loop
        (room.*step.press)();
        expectOnDisplay(step.current);
        EXPECT_EQ(showroom->_leftButton->activeSelf(), step.leftShown);
        EXPECT_EQ(showroom->_rightButton->activeSelf(), step.rightShown);
        EXPECT_EQ(offer(), step.price);
        EXPECT_FALSE(showroom->_notEnoughPanel->activeSelf());
        EXPECT_EQ(clicks(), clicksBefore + 1);
        EXPECT_EQ(takeLog(), step.log);
    }
}

TEST_F(CarSelectionTest, BuyingNeedsTheWholePrice) {
    struct Case {
        const char* name;
        int balance;
        int price;
        bool bought;
        int balanceAfter;
    };
    // Price -1 with a balance of INT_MAX would give INT_MAX + 1, beyond an int, so the result is
    // held at INT_MAX.
    const Case cases[] = {
        {"balance equal to the price", 500, 500, true, 0},
        {"balance one below the price", 499, 500, false, 499},
        {"a hand-edited negative price stops at the largest balance", INT_MAX, -1, true, INT_MAX},
        {"a hand-edited negative balance buys nothing", -20, 1, false, -20},
    };
    // The cases share one engine, so each resets the balance, the ownership and the price, and
    // reopens the showroom to have them read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.store().setInt(keys::kCoinBalance, c.balance);
        engine.store().setInt(keys::carKey(1), 0);
        showroom->_prices[1] = c.price;
        showroom->sceneObject().setActive(false);
        open();
        showroom->right();
        takeLog();
        // Counted after right(), which clicks, so the comparison covers buy() alone, which plays
        // no click.
        const std::size_t clicksBefore = clicks();

        showroom->buy();

        EXPECT_EQ(stored(keys::kCoinBalance), c.balanceAfter);
        EXPECT_EQ(stored(keys::carKey(1)), c.bought ? 1 : 0);
        EXPECT_EQ(showroom->_notEnoughPanel->activeSelf(), !c.bought);
        EXPECT_EQ(clicks(), clicksBefore);
        EXPECT_EQ(stored(keys::kSelectedCar), -99);  // buying does not select
        if (c.bought) {
            EXPECT_EQ(offer(), std::nullopt);
            EXPECT_EQ(coinsLabel(), std::to_string(c.balanceAfter));  // no leading blank now
            EXPECT_EQ(takeLog(), (Lines{"The Car Index: 1 Price: " + std::to_string(c.price) + "IsPurchased",
                                        "TotalCash: " + std::to_string(c.balanceAfter)}));
        } else {
            EXPECT_EQ(offer(), std::to_string(c.price));
            EXPECT_EQ(coinsLabel(), " " + std::to_string(c.balance));
            EXPECT_TRUE(takeLog().empty());
        }
    }
}

TEST_F(CarSelectionTest, SelectStoresTheJetSkiOnDisplayAndLeavesForTheModes) {
    open();
    showroom->right();
    showroom->right();
    takeLog();
    showroom->select();
    EXPECT_EQ(stored(keys::kSelectedCar), 2);
    EXPECT_EQ(takeLog(), (Lines{"Car 2 Selected ", "SelectedCar Player pref value: 2"}));
    EXPECT_TRUE(showroom->_modeSelection->activeSelf());
    EXPECT_FALSE(showroom->_carSelection->activeSelf());
    EXPECT_FALSE(showroom->sceneObject().activeSelf());
    EXPECT_EQ(clicks(), 3u);

    // The hand hint's wait ended with the showroom: the hand stays as it was.
    for (int frame = 0; frame < 5; ++frame) engine.step(1.0f);
    // Five seconds have passed, beyond the three after which an open showroom hides the hand.
    EXPECT_TRUE(showroom->_animatingHand->activeSelf());
}

TEST_F(CarSelectionTest, BackReturnsToTheMainPanelWithAnInterstitial) {
    engine.store().setInt(keys::kSelectedCar, 1);
    open();
    // Puts jet ski 2 on display without choosing it, so back() has something to undo: the save
    // keeps 1 and the stage returns to it.
    showroom->right();
    showroom->back();
    // back() clicks through the canvas's source; the showroom's own object is inactive once it
    // returns.
    EXPECT_EQ(engine.audio().playCount("canvasClick"), 1u);
    EXPECT_TRUE(showroom->_mainMenuPanel->activeSelf());
    EXPECT_FALSE(showroom->_carSelection->activeSelf());
    EXPECT_FALSE(showroom->sceneObject().activeSelf());
    const platform::AdRecord* last = engine.ads().history().newest();
    // An ASSERT, because the lines below dereference the record.
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->request, platform::AdRequest::Interstitial);
    EXPECT_EQ(last->placement, 0);
    EXPECT_EQ(engine.ads().history().requests(platform::AdRequest::Initialize), 0u);
    EXPECT_EQ(stored(keys::kSelectedCar), 1);
    EXPECT_EQ(shown(showroom->_vehicles), Indexes{1});  // the main menu shows the chosen one again
}

// The stage of the main menu shows the chosen jet ski alone, in its stored colour, before the
// showroom was ever opened.
TEST_F(CarSelectionTest, TheStageShowsTheChosenJetSkiInItsColour) {
    engine.store().setInt(keys::kSelectedCar, 1);
    engine.store().setInt(keys::carColourKey(1), 2);
    // Called with the showroom still closed. Jet skis 0 and 2 have no stored colour, so their
    // materials must go from colour 2 to the default 0.
    showroom->showChosenOnStage();
    EXPECT_EQ(shown(showroom->_vehicles), Indexes{1});
    EXPECT_EQ(worn(), (Indexes{0, 2, 0}));
}

// A purchase is seen and heard: the sheet says the jet ski is owned, SELECT is offered, the
// sound plays, the effect shows for a moment and the balance counts down to what is left.
TEST_F(CarSelectionTest, APurchaseShowsWhatHappened) {
    constexpr int kBalance = 2000;
    // 500 from SetUp, so 2000 goes down to 1500.
    const int price = showroom->_prices[1];
    engine.store().setInt(keys::kCoinBalance, kBalance);
    open();
    EXPECT_EQ(showroom->_sheetPrices[0]->text(), CarSelection::kOwnedText);  // the free starter
    EXPECT_EQ(showroom->_sheetPrices[1]->text(), std::to_string(price) + " COINS");
    showroom->right();
    showroom->buy();
    EXPECT_EQ(offer(), std::nullopt);
    EXPECT_EQ(showroom->_sheetPrices[1]->text(), CarSelection::kOwnedText);
    EXPECT_EQ(engine.audio().playCount("purchase"), 1u);
    EXPECT_TRUE(showroom->_purchaseEffect->activeSelf());

    constexpr float kFrame = 1.0f / 60.0f;
    std::vector<int> counted;
    // Runs 0.1 s past the effect, so the last sample is taken after both the effect and the count
    // have ended.
    for (float t = 0.0f; t < CarSelection::kPurchaseEffectSeconds + 0.1f; t += kFrame) {
        engine.step(kFrame);
        // stoi skips a leading blank, so both forms of the label can be read.
        counted.push_back(std::stoi(coinsLabel()));
    }
    // Reverse iterators turn "does not rise" into an ascending check; equal neighbours are
    // allowed.
    EXPECT_TRUE(std::is_sorted(counted.rbegin(), counted.rend())) << "the balance only counts down";
    EXPECT_GT(counted.front(), kBalance - price);  // it starts near the old balance...
    EXPECT_EQ(counted.back(), kBalance - price);   // ...and ends at what is left
    // More than ten samples strictly between 1500 and 2000 rule out a jump from one to the other.
    EXPECT_GT(
        std::count_if(counted.begin(), counted.end(), [&](int v) { return v > kBalance - price && v < kBalance; }), 10);
    EXPECT_FALSE(showroom->_purchaseEffect->activeSelf());
    EXPECT_EQ(stored(keys::kCoinBalance), kBalance - price);
}

// Only a listed price of 0 is free: a jet ski the price list does not name is neither owned
// nor sold.
TEST_F(CarSelectionTest, AJetSkiMissingFromThePriceListIsNotForSale) {
    // More than either listed price, so a refusal cannot be for lack of coins.
    constexpr int kBalance = 5000;
    engine.store().setInt(keys::kCoinBalance, kBalance);
    showroom->_prices = {0, 500};  // no entry for jet ski 2
    open();
    EXPECT_EQ(showroom->_sheetPrices[2]->text(), CarSelection::kNotForSaleText);
    showroom->right();
    showroom->right();
    // offer() returning a text means buy is shown instead of select, with the label in place of a
    // price.
    EXPECT_EQ(offer(), std::string(CarSelection::kNotForSaleText));
    EXPECT_EQ(showroom->_buy->getComponent<platform::Image>()->color, showroom->_cannotAffordColor);
    takeLog();
    showroom->buy();
    EXPECT_EQ(offer(), std::string(CarSelection::kNotForSaleText));
    // Nothing is written on refusal: the ownership key was never set, the coins are unchanged and
    // the not-enough panel stays hidden.
    EXPECT_EQ(stored(keys::carKey(2)), -99);
    EXPECT_EQ(stored(keys::kCoinBalance), kBalance);
    EXPECT_FALSE(showroom->_notEnoughPanel->activeSelf());
    EXPECT_EQ(takeLog(), (Lines{"Car 2 has no price: it is not for sale"}));
    // A listed price of 0 is free and owned, whatever the key holds.
    showroom->left();
    showroom->left();
    EXPECT_EQ(offer(), std::nullopt);
}

TEST_F(CarSelectionTest, HandHintHidesThreeSecondsAfterTheShowroomOpens) {
    // Activated directly instead of through open(), whose extra frame would add 1/60 s to the
    // timing: 2.5 s is too early, 2.5 + 0.5 = 3 s is the moment.
    showroom->sceneObject().setActive(true);
    engine.step(2.5f);
    EXPECT_TRUE(showroom->_animatingHand->activeSelf());
    engine.step(0.5f);
    EXPECT_FALSE(showroom->_animatingHand->activeSelf());
}

TEST_F(CarSelectionTest, ColourButtonsRecolourOnlyTheJetSkiOnDisplay) {
    struct Case {
        int current;
        void (CarSelection::*press)(std::int32_t);
        int index;
        Indexes textureAfter;  // per jet ski
        Lines log;
    };
    // The first three press the button that belongs to the jet ski on display, the next two
    // another jet ski's button, and the last two an index just outside 0 to 2. Only those last two
    // log a complaint.
    const Case cases[] = {
        {0, &CarSelection::JetSkyDumperColorChange, 2, {2, 0, 0}, {}},
        {1, &CarSelection::jetSkyLoderColorChange, 1, {0, 1, 0}, {}},
        {2, &CarSelection::JetSkygarbeColorChange, 2, {0, 0, 2}, {}},
        {0, &CarSelection::JetSkygarbeColorChange, 1, {0, 0, 0}, {}},  // another jet ski's button
        {1, &CarSelection::JetSkyDumperColorChange, 1, {0, 0, 0}, {}},
        {0, &CarSelection::JetSkyDumperColorChange, 3, {0, 0, 0}, {"No colour 3 for car 0: it has 3 colours"}},
        {2, &CarSelection::JetSkygarbeColorChange, -1, {0, 0, 0}, {"No colour -1 for car 2: it has 3 colours"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "on jet ski " << c.current << ", colour " << c.index);
        // Back to colour 0 before opening, since the showroom would otherwise put on the colour
        // kept by an earlier case.
        for (int k = 0; k < 3; ++k) engine.store().setInt(keys::carColourKey(k), 0);
        showroom->sceneObject().setActive(false);
        open();
        for (int k = 0; k < c.current; ++k) showroom->right();
        takeLog();
        const std::size_t clicksBefore = clicks();
        CarSelection& room = *showroom;  // as above
        (room.*c.press)(c.index);
        EXPECT_EQ(clicks(), clicksBefore + 1);
        EXPECT_EQ(worn(), c.textureAfter);
        // The save and the material must agree, so a refused colour must not be stored either.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(stored(keys::carColourKey(k)), c.textureAfter[static_cast<std::size_t>(k)]);
        EXPECT_EQ(takeLog(), c.log);
    }
}

TEST_F(CarSelectionTest, EachJetSkiWearsItsStoredColourWhenTheShowroomOpens) {
    struct Case {
        const char* name;
        std::optional<int> stored[3];  // nullopt: never written (a save from before colours were kept)
        Indexes worn;
    };
    const Case cases[] = {
        {"an older save", {std::nullopt, std::nullopt, std::nullopt}, {0, 0, 0}},
        {"one colour each", {2, 1, 0}, {2, 1, 0}},
        {"values the lists do not have", {3, -1, 99}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store per case, because a key once written cannot be made unwritten with setInt,
        // and nullopt has to mean a missing key.
        engine.setStore(std::make_unique<platform::MemoryStore>());
        for (int k = 0; k < 3; ++k) {
            if (c.stored[k]) engine.store().setInt(keys::carColourKey(k), *c.stored[k]);
        }
        showroom->sceneObject().setActive(false);
        open();
        // An index outside the list, such as 3, -1 or 99, falls back to colour 0 instead of
        // reading past the textures.
        EXPECT_EQ(worn(), c.worn);
    }
}

TEST_F(CarSelectionTest, BuyLooksUnaffordableWhileTheBalanceIsBelowThePrice) {
    const auto buyColor = [&] { return showroom->_buy->getComponent<platform::Image>()->color; };
    for (const int balance : {499, 500}) {
        SCOPED_TRACE(balance);
        engine.store().setInt(keys::kCoinBalance, balance);
        showroom->sceneObject().setActive(false);
        open();
        showroom->right();
        EXPECT_EQ(offer(), "500");
        EXPECT_EQ(buyColor(), balance < 500 ? showroom->_cannotAffordColor : showroom->_buyColor);
    }
    // Spending on jet ski 1 leaves too little for jet ski 2.
    engine.store().setInt(keys::kCoinBalance, 1500);
    showroom->sceneObject().setActive(false);
    open();
    showroom->right();
    EXPECT_EQ(buyColor(), showroom->_buyColor);
    // 1500 - 500 leaves 1000, below the 1200 that the next jet ski costs.
    showroom->buy();
    showroom->right();
    EXPECT_EQ(offer(), "1200");
    EXPECT_EQ(buyColor(), showroom->_cannotAffordColor);
}

TEST_F(CarSelectionTest, SpecificationButtonMovesOnlyTheSpecificationPanel) {
    open();
    // Moves the stats panel from 0 to 1 while the jet ski on display stays at 0.
    showroom->RightSfacification();
    EXPECT_EQ(shown(showroom->Spacifcation), Indexes{1});
    EXPECT_EQ(shown(showroom->_vehicles), Indexes{0});
    EXPECT_EQ(showroom->_current, 0);
    // Browsing sets the stats panel from the jet ski on display again, so two steps end on 2 for
    // both.
    showroom->right();
    showroom->right();
    showroom->RightSfacification();  // already on the last one
    EXPECT_EQ(shown(showroom->Spacifcation), Indexes{2});
}

}  // namespace
}  // namespace game
