// The game killed in the middle of a purchase in the shop panel: the coins and the item are
// both as before or both as after, never coins gone without the item.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/menu/BUY_Vehicals.h"
#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/store/SqliteStore.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Forwards to the save file and dies by SIGKILL right after its n-th write returns.
class DyingStore final : public platform::Store {
public:
    DyingStore(std::unique_ptr<platform::SqliteStore> save, int dieAfterWrite)
        : save_(std::move(save)), writesLeft_(dieAfterWrite) {}
    int getInt(std::string_view key, int fallback) override { return save_->getInt(key, fallback); }
    void setInt(std::string_view key, int value) override {
        save_->setInt(key, value);
        if (--writesLeft_ == 0) raise(SIGKILL);
    }
    void flush() override { save_->flush(); }
    void beginBatch() override { save_->beginBatch(); }
    void endBatch() override { save_->endBatch(); }

private:
    std::unique_ptr<platform::SqliteStore> save_;
    int writesLeft_;
};

// The child: a shop panel on the save, one purchase, then death (or an exit without cleanup).
[[noreturn]] void buyAndDie(const fs::path& file, int dieAfterWrite) {
    platform::Log log;
    auto save = platform::SqliteStore::open(file, log, nullptr);
    if (!save) _exit(2);
    platform::Engine engine(std::make_unique<DyingStore>(std::move(save), dieAfterWrite));
    BUY_Vehicals* shop = nullptr;
    engine.buildScene([&](platform::Scene& s) {
        shop = &s.create("Shop").addComponent<BUY_Vehicals>();
        for (platform::SceneObject** slot : {&shop->Buy2, &shop->Buy3, &shop->previous, &shop->Coins_Low}) {
            *slot = &s.create("panel");
            (*slot)->setActive(false);
        }
    });
    engine.step(1 / 60.f);
    shop->BuyV2();
    _exit(0);  // a crash right after the purchase: no destructor runs
}

TEST(PurchaseCrashTest, AKillBetweenThePurchasesWritesKeepsCoinsAndItemTogether) {
    constexpr int kBalance = BUY_Vehicals::kFirstPrice + 2000;
    constexpr int kBought = kBalance - BUY_Vehicals::kFirstPrice;
    const fs::path folder = fs::path(::testing::TempDir()) / ("purchase-crash-" + std::to_string(getpid()));
    const fs::path file = folder / "progress.db";
    // Die after the balance is written, after the item is written, or not during the purchase at all.
    for (const int dieAfterWrite : {1, 2, 3}) {
        SCOPED_TRACE("killed after write " + std::to_string(dieAfterWrite));
        fs::remove_all(folder);
        {
            platform::Log log;
            auto save = platform::SqliteStore::open(file, log, nullptr);
            ASSERT_TRUE(save);
            save->setInt(keys::kCoinBalance, kBalance);
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) buyAndDie(file, dieAfterWrite);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_EQ(killed, dieAfterWrite < 3) << "status " << status;

        platform::Log log;
        auto save = platform::SqliteStore::open(file, log, nullptr);
        ASSERT_TRUE(save);
        const int coins = save->getInt(keys::kCoinBalance);
        const int owned = save->getInt(keys::kRacingFlagBought);
        EXPECT_TRUE((coins == kBalance && owned == 0) || (coins == kBought && owned == 1))
            << "coins " << coins << ", item " << owned;
        if (!killed) {
            EXPECT_EQ(coins, kBought) << "a finished purchase survives a crash";
        }
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace game
