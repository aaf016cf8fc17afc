/*
 * Presses the shop panel's page and purchase buttons and checks the page objects, the stored coins
 * and items, the log and the button colours. Each Shop owns its own engine and scene, so nothing
 * carries over from one shop to another. The page state is not read from the panel: stateAfter
 * replays the presses on two shops and infers it from the reaction to one more press. Purchases
 * act on the store at once, while hiding a bought page and tinting the buttons wait for the next
 * engine step, so the order of press, check and step matters.
 */
#include "game/menu/BUY_Vehicals.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Image.h"

namespace game {
namespace {

enum class Press { Next, Back, BuyFirst, BuySecond };
using Presses = std::vector<Press>;
using Lines = std::vector<std::string>;

// The shop panel on its own in a scene, every page object hidden at load.
struct Shop {
    // Builds the panel with its objects and runs one frame, so tests begin after the panel's first
    // update. The hint alone among the page objects starts shown, as the panel opens on the cover.
    Shop() {
        engine->buildScene([&](platform::Scene& s) {
            shop = &s.create("Shop").addComponent<BUY_Vehicals>();
            shop->Buy2 = &hidden(s, "Buy2");
            shop->Buy3 = &hidden(s, "Buy3");
            shop->previous = &hidden(s, "previous");
            shop->hint = &s.create("hint");
            shop->Coins_Low = &hidden(s, "Coins_Low");
            // The buy buttons need an Image, because the affordable or unaffordable look is read
            // from its color.
            for (auto** button : {&shop->buyButton2, &shop->buyButton3}) {
                *button = &s.create("BuyButton");
                (*button)->addComponent<platform::Image>();
            }
        });
        engine->step(1 / 60.f);
    }
    static platform::SceneObject& hidden(platform::Scene& s, const char* name) {
        platform::SceneObject& object = s.create(name);
        object.setActive(false);
        return object;
    }
    void press(Press p) {
        switch (p) {
            case Press::Next:
                shop->Click_Next();
                break;
            case Press::Back:
                shop->Click_Back();
                break;
            case Press::BuyFirst:
                shop->BuyV2();
                break;
            case Press::BuySecond:
                shop->BuyV3();
                break;
        }
    }
    void pressAll(const Presses& presses) {
        for (Press p : presses) press(p);
    }
    // Gives these five objects the same known visibility without a press, so that a later
    // difference can be put down to the next press or frame. The buy buttons are not touched.
    void setAll(bool shown) {
        for (auto* object : {shop->Buy2, shop->Buy3, shop->previous, shop->hint, shop->Coins_Low}) {
            object->setActive(shown);
        }
    }

    std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
    BUY_Vehicals* shop = nullptr;
};

// The two flags that select what a page button does; the comparison and the printer below serve
// the expectations and their failure messages.
struct PageState {
    int next, back;
    bool operator==(const PageState&) const = default;
};

// The page state after some presses, told apart by how the panel answers each page button:
// only with Next = 1 does Click_Next show the second page, and only with back = 1 does
// Click_Back hide it.
PageState stateAfter(const Presses& presses) {
    // Two shops are needed, because the probing press itself changes the state.
    Shop probeNext;
    probeNext.pressAll(presses);
    // With everything hidden, a shown Buy3 can come from this Click_Next alone.
    probeNext.setAll(false);
    probeNext.shop->Click_Next();
    Shop probeBack;
    probeBack.pressAll(presses);
    probeBack.setAll(true);
    probeBack.shop->Click_Back();
    // From (1, 0), for example, Click_Next shows Buy3, giving 1, and Click_Back leaves it shown,
    // giving 0.
    return {probeNext.shop->Buy3->activeSelf() ? 1 : 0, probeBack.shop->Buy3->activeSelf() ? 0 : 1};
}

std::ostream& operator<<(std::ostream& os, const PageState& s) { return os << "(" << s.next << ", " << s.back << ")"; }

// Covers both buttons from all four page states, checking the state reached and the objects shown
// or hidden.
TEST(BUY_Vehicals, PageButtonsFollowTheTransitionTable) {
    // Presses that lead from the scene's start to each state.
    const auto reach = [](PageState s) -> Presses {
        if (s == PageState{1, 0}) return {Press::Next};
        if (s == PageState{1, 1}) return {Press::Next, Press::Next};
        if (s == PageState{0, 1}) return {Press::Back};
        return {};
    };
    // The table below starts from these press sequences, so they are first proven to reach their
    // states.
    for (PageState s : {PageState{0, 0}, PageState{1, 0}, PageState{1, 1}, PageState{0, 1}}) {
        EXPECT_EQ(stateAfter(reach(s)), s);
    }

    using Effect = std::optional<bool>;  // shown, hidden, or left alone
    struct Row {
        PageState from;
        Press press;
        PageState to;
        Effect buy2, buy3, previous;
    };
    // An empty Effect means the object keeps what it showed, so a row tells "hidden" from "not
    // touched". From (1, 1) a further Next stays on the second page.
    const Row rows[] = {
        {{0, 0}, Press::Next, {1, 0}, true, std::nullopt, true},
        {{1, 0}, Press::Next, {1, 1}, false, true, std::nullopt},
        {{1, 1}, Press::Next, {1, 1}, false, true, std::nullopt},
        {{0, 1}, Press::Next, {1, 0}, true, std::nullopt, true},
        {{0, 0}, Press::Back, {0, 1}, false, std::nullopt, false},
        {{1, 0}, Press::Back, {0, 1}, false, std::nullopt, false},
        {{1, 1}, Press::Back, {0, 0}, true, false, std::nullopt},
        {{0, 1}, Press::Back, {0, 0}, true, false, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.press == Press::Next ? "Click_Next" : "Click_Back") << " from "
                                        << row.from);
        Presses presses = reach(row.from);
        presses.push_back(row.press);
        EXPECT_EQ(stateAfter(presses), row.to);

        // Objects a step leaves alone keep whatever they showed, either way.
        for (bool before : {false, true}) {
            Shop shop;
            shop.pressAll(reach(row.from));
            shop.setAll(before);
            // Shown even when before is false, so the check below proves that either page button
            // hides it.
            shop.shop->Coins_Low->setActive(true);
            shop.press(row.press);
            EXPECT_EQ(shop.shop->Buy2->activeSelf(), row.buy2.value_or(before));
            EXPECT_EQ(shop.shop->Buy3->activeSelf(), row.buy3.value_or(before));
            EXPECT_EQ(shop.shop->previous->activeSelf(), row.previous.value_or(before));
            // The cover's hint shows exactly when the way back to the cover does not.
            EXPECT_EQ(shop.shop->hint->activeSelf(), row.previous ? !*row.previous : before);
            EXPECT_FALSE(shop.shop->Coins_Low->activeSelf());
        }
    }
}

// Each case sets the balance, presses, checks the store, the notice and the log, then runs a frame
// to see the page of a bought item go.
TEST(BUY_Vehicals, PurchasesNeedTheWholePriceAndRecordTheItem) {
    struct Case {
        const char* name;
        std::optional<int> balance;
        Presses presses;
        int balanceAfter;
        int firstBought, secondBought;
        bool coinsLow;
        Lines log;
    };
    constexpr int kFirst = BUY_Vehicals::kFirstPrice;
    constexpr int kSecond = BUY_Vehicals::kSecondPrice;
    // The first item logs the balance before the price is taken, so an exact purchase logs kFirst
    // and leaves 0; the second item logs nothing.
    const auto said = [](int balance) { return std::to_string(balance); };  // the balance it logs
    const Case cases[] = {
        {"first item, one coin short", kFirst - 1, {Press::BuyFirst}, kFirst - 1, 0, 0, true, {said(kFirst - 1)}},
        {"first item, exact price", kFirst, {Press::BuyFirst}, 0, 1, 0, false, {said(kFirst)}},
        {"first item, nothing stored", std::nullopt, {Press::BuyFirst}, 0, 0, 0, true, {"0"}},
        {"second item, one coin short", kSecond - 1, {Press::BuySecond}, kSecond - 1, 0, 0, true, {}},
        {"second item, exact price", kSecond, {Press::BuySecond}, 0, 0, 1, false, {}},
        {"both items in turn",
         kFirst + kSecond,
         {Press::BuyFirst, Press::BuySecond},
         0,
         1,
         1,
         false,
         {said(kFirst + kSecond)}},
        {"first item twice",
         2 * kFirst,
         {Press::BuyFirst, Press::BuyFirst},
         0,
         1,
         0,
         false,
         {said(2 * kFirst), said(kFirst)}},
        {"largest balance", INT_MAX, {Press::BuySecond}, INT_MAX - kSecond, 0, 1, false, {}},
        {"hand-edited negative balance", -5, {Press::BuyFirst, Press::BuySecond}, -5, 0, 0, true, {"-5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shop shop;
        auto& store = shop.engine->store();
        // An empty balance leaves the key unwritten, which must act like a balance of 0.
        if (c.balance) store.setInt(keys::kCoinBalance, *c.balance);
        shop.engine->log().clear();
        shop.setAll(true);
        // Hidden first, so that it shows at the end only if a purchase was refused.
        shop.shop->Coins_Low->setActive(false);
        shop.pressAll(c.presses);

        EXPECT_EQ(store.getInt(keys::kCoinBalance), c.balanceAfter);
        EXPECT_EQ(store.getInt(keys::kRacingFlagBought), c.firstBought);
        EXPECT_EQ(store.getInt(keys::kGoldTrimBought), c.secondBought);
        EXPECT_EQ(shop.shop->Coins_Low->activeSelf(), c.coinsLow);
        EXPECT_EQ(shop.engine->log().lines(), c.log);
        // A bought item's page goes at the next frame.
        EXPECT_TRUE(shop.shop->Buy2->activeSelf());
        EXPECT_TRUE(shop.shop->Buy3->activeSelf());
        shop.engine->step(1 / 60.f);
        EXPECT_EQ(shop.shop->Buy2->activeSelf(), c.firstBought == 0);
        EXPECT_EQ(shop.shop->Buy3->activeSelf(), c.secondBought == 0);
    }
}

TEST(BUY_Vehicals, ABoughtPageIsHiddenEveryFrameWhateverTheButtonsShow) {
    for (int firstBought : {1, 2}) {  // only exactly 1 counts as bought
        SCOPED_TRACE(firstBought);
        Shop shop;
        shop.engine->store().setInt(keys::kRacingFlagBought, firstBought);
        shop.shop->Click_Next();
        EXPECT_TRUE(shop.shop->Buy2->activeSelf());
        EXPECT_TRUE(shop.shop->previous->activeSelf());
        // The press has shown the bought page; the frame hides it again but leaves previous alone.
        shop.engine->step(1 / 60.f);
        EXPECT_EQ(shop.shop->Buy2->activeSelf(), firstBought != 1);
        EXPECT_TRUE(shop.shop->previous->activeSelf());
    }
}

// Each frame the buy buttons show whether the balance covers their price, before any press.
TEST(BUY_Vehicals, BuyButtonsLookUnaffordableWhileTheBalanceIsBelowThePrice) {
    Shop shop;
    const auto grey = [&](platform::SceneObject* button) {
        return button->getComponent<platform::Image>()->color == shop.shop->cannotAffordColor;
    };
    struct Case {
        int balance;
        bool firstGrey, secondGrey;
    };
    constexpr int kFirst = BUY_Vehicals::kFirstPrice;
    constexpr int kSecond = BUY_Vehicals::kSecondPrice;
    // Values on both sides of each price: at kFirst the first button is no longer grey, as the
    // exact price is enough.
    for (const Case c : {Case{kFirst - 1, true, true}, Case{kFirst, false, true}, Case{kSecond - 1, false, true},
                         Case{kSecond, false, false}}) {
        SCOPED_TRACE(c.balance);
        // The same shop is reused, so the colours must follow a changed balance on the next frame,
        // with no press.
        shop.engine->store().setInt(keys::kCoinBalance, c.balance);
        shop.engine->step(1 / 60.f);
        EXPECT_EQ(grey(shop.shop->buyButton2), c.firstGrey);
        EXPECT_EQ(grey(shop.shop->buyButton3), c.secondGrey);
    }
}

}  // namespace
}  // namespace game
