/*
 * Pages through two shop offers and sells each for coins. The click handlers move Next and back
 * between 0 and 1 and show or hide pages without looking at the store; the buy handlers write the
 * balance and the bought flag, and update reads both again every frame to correct the pages and
 * button colours.
 */
#include "game/menu/BUY_Vehicals.h"

#include "game/menu/MenuSteps.h"
#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"

namespace game {

using menu::hide;
using menu::show;

void BUY_Vehicals::Click_Next() {
    hide(Coins_Low);
    // Next is 0 on the cover, so the first press opens Buy2 and sets it to 1; the second press
    // then swaps Buy2 for Buy3.
    if (Next == 1) {
        back = 1;
        hide(Buy2);
        show(Buy3);
    } else {
        Next = 1;
        back = 0;
        show(Buy2);
        show(previous);
        hide(hint);
    }
}

void BUY_Vehicals::Click_Back() {
    hide(Coins_Low);
    // On the second page back is 1, so the press returns to the first; there it is 0, so the press
    // closes the offer.
    if (back == 1) {
        Next = 0;
        back = 0;
        show(Buy2);
        hide(Buy3);
    } else {
        back = 1;
        Next = 0;
        hide(Buy2);
        hide(previous);
        show(hint);
    }
}

// The balance covers the price before anything is taken, so it never goes below 0.
void BUY_Vehicals::BuyV2() {
    const std::int32_t balance = store().getInt(keys::kCoinBalance);
    platform::NumberBuffer buffer;
    log().line(platform::formatInt(balance, buffer));
    // A balance of 2999 stops here with the store unchanged; 3000 buys.
    if (balance < kFirstPrice) {
        show(Coins_Low);
        return;
    }
    platform::StoreBatch purchase(store());  // the coins and the item: both or neither
    store().setInt(keys::kCoinBalance, menu::balanceAfterPurchase(balance, kFirstPrice));
    store().setInt(keys::kRacingFlagBought, 1);
}

void BUY_Vehicals::BuyV3() {
    const std::int32_t balance = store().getInt(keys::kCoinBalance);
    if (balance < kSecondPrice) {
        show(Coins_Low);
        return;
    }
    // Declared before both writes and alive until the function returns, so the two fall inside one
    // batch.
    platform::StoreBatch purchase(store());  // the coins and the item: both or neither
    store().setInt(keys::kCoinBalance, menu::balanceAfterPurchase(balance, kSecondPrice));
    store().setInt(keys::kGoldTrimBought, 1);
}

void BUY_Vehicals::exitCoinsLow() { hide(Coins_Low); }

void BUY_Vehicals::update() {
    if (store().getInt(keys::kRacingFlagBought) == 1) hide(Buy2);
    if (store().getInt(keys::kGoldTrimBought) == 1) hide(Buy3);
    const std::int32_t balance = store().getInt(keys::kCoinBalance);
    menu::showAffordable(buyButton2, balance >= kFirstPrice, buyColor, cannotAffordColor);
    menu::showAffordable(buyButton3, balance >= kSecondPrice, buyColor, cannotAffordColor);
}

}  // namespace game
