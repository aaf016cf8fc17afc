/*
 * Drives the advertising service through its life with hand-picked clock values: start-up delay,
 * offline runs, banners asked for too early, the cap between interstitials and the two ways an
 * advert closes. Time reaches the service through update(), so each test sets the clock first and
 * then makes its request. The outcome is read from the history, which records accepted and refused
 * requests alike, and from the log. The later tests begin with makeReady, which leaves the clock
 * at 1 s.
 */
#include "platform/ads/AdsService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/services/Log.h"

namespace platform {
namespace {

// These must match the service's log lines word for word, as the tests count them by their text.
constexpr const char* kStartedLine = "Advertising service started";
constexpr const char* kReadyLine = "Advertising service ready";
constexpr const char* kOfflineLine = "Advertising service offline: no adverts in this run";

class AdsServiceTest : public ::testing::Test {
protected:
    // Started on the frame at 0 s, ready on the frame at 1 s.
    void makeReady() {
        ads.initialize(true);
        ads.update(0.0);
        ads.update(AdsService::kStartupDelaySeconds);
        // A failed ASSERT leaves only this helper, not the test that called it. After a success
        // the clock stands at 1.0, the base for the times in the tests that use it.
        ASSERT_TRUE(ads.ready());
    }

    // Needs at least one recorded request, since the newest record is dereferenced without a
    // check.
    AdOutcome lastOutcome() const { return ads.history().newest()->outcome; }
    std::uint64_t count(AdRequest request, AdOutcome outcome) const { return ads.history().count(request, outcome); }

    // Must stay above `ads`, which is constructed from it: members are built in the order they are
    // declared.
    Log log;
    AdsService ads{log};
};

TEST_F(AdsServiceTest, BecomesReadyOneSecondAfterTheFirstFrameFollowingInitialize) {
    ads.update(0.0);
    ads.update(4.0);  // frames before initialize do not count towards the delay
    EXPECT_FALSE(ads.started());

    ads.initialize(true);
    EXPECT_TRUE(ads.started());
    EXPECT_FALSE(ads.ready());
    // This first frame after initialize starts the one second delay. It ends at 5 + 1 = 6, so
    // 5.999 is still too early.
    ads.update(5.0);
    ads.update(5.999);
    EXPECT_FALSE(ads.ready());
    ads.update(6.0);
    EXPECT_TRUE(ads.ready());
    // A further frame once ready, to show that the ready line is not logged again.
    ads.update(7.0);

    EXPECT_EQ(log.count(kStartedLine), 1u);
    EXPECT_EQ(log.count(kReadyLine), 1u);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(AdsServiceTest, OnlyTheFirstInitializeStartsTheService) {
    ads.initialize(true);
    ads.update(0.0);
    ads.update(0.5);
    ads.initialize(false);  // must neither restart the delay nor change the consent
    ads.update(1.0);
    EXPECT_TRUE(ads.ready());
    ads.initialize(true);

    EXPECT_TRUE(ads.consentGiven());
    // Repeated calls still count as requests: one started plus two ignored makes three.
    EXPECT_EQ(count(AdRequest::Initialize, AdOutcome::Started), 1u);
    EXPECT_EQ(count(AdRequest::Initialize, AdOutcome::Ignored), 2u);
    EXPECT_EQ(ads.history().requests(AdRequest::Initialize), 3u);
    EXPECT_EQ(log.count(kStartedLine), 1u);
}

TEST_F(AdsServiceTest, OfflineAtTheFirstInitializeStaysNotReadyForTheRun) {
    ads.setOffline(true);
    ads.showBanner(0);  // before initialize: still remembered
    EXPECT_EQ(lastOutcome(), AdOutcome::Queued);
    ads.initialize(true);
    // Coming back online and asking again does not help: the first initialize settles it for the
    // run. The 100 s of frames below are far more than the start-up delay, so a service that was
    // merely late would be noticed.
    ads.setOffline(false);
    ads.initialize(true);
    for (double t = 0.0; t < 100.0; t += 0.5) {
        ads.update(t);
    }
    EXPECT_FALSE(ads.ready());
    EXPECT_FALSE(ads.bannerVisible());

    // Once the run is offline, banners are refused too, whereas before initialize the same call
    // was queued.
    ads.showBanner(1);
    EXPECT_EQ(lastOutcome(), AdOutcome::DroppedOffline);
    ads.hideBanner();
    EXPECT_EQ(lastOutcome(), AdOutcome::DroppedOffline);
    ads.showInterstitial(1);
    EXPECT_EQ(lastOutcome(), AdOutcome::DroppedOffline);
    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_FALSE(ads.interstitialOpen());

    EXPECT_EQ(count(AdRequest::Initialize, AdOutcome::DroppedOffline), 1u);
    EXPECT_EQ(count(AdRequest::Initialize, AdOutcome::Ignored), 1u);
    EXPECT_EQ(log.count(kOfflineLine), 1u);
    EXPECT_FALSE(log.contains(kStartedLine));
    EXPECT_FALSE(log.contains(kReadyLine));
}

TEST_F(AdsServiceTest, GoingOfflineLaterOnlyDropsInterstitials) {
    ads.initialize(true);
    ads.update(0.0);
    ads.setOffline(true);  // during the start-up delay
    ads.update(1.0);
    EXPECT_TRUE(ads.ready());

    ads.showInterstitial(1);
    EXPECT_EQ(lastOutcome(), AdOutcome::DroppedOffline);
    ads.showBanner(1);  // house banners need no network
    EXPECT_EQ(lastOutcome(), AdOutcome::Shown);

    ads.setOffline(false);
    // The clock is still at 1.0, the time of the dropped request. Had that one started the 30 s
    // cap, this one would be refused.
    ads.showInterstitial(1);
    EXPECT_EQ(lastOutcome(), AdOutcome::Shown);  // a dropped request does not start the cap
}

// Requests made before the service is ready; the banner that appears once it is ready.
TEST_F(AdsServiceTest, OnlyTheLatestBannerRequestIsCarriedOutWhenReady) {
    // Each case lists calls made before the service is ready, with the outcome each must get at
    // once, and the one banner that may appear afterwards. For Hide the placement is only a
    // filler.
    enum class Op { Banner, Hide, Interstitial };
    struct Step {
        Op op;
        int placement;
        AdOutcome outcome;
    };
    struct Case {
        const char* name;
        bool initializeFirst;
        std::vector<Step> steps;
        int bannerWhenReady;  // kNoPlacement: nothing shown
    };
    constexpr int kNone = AdsService::kNoPlacement;
    const std::vector<Case> cases = {
        {"nothing asked", true, {}, kNone},
        {"one banner", true, {{Op::Banner, 0, AdOutcome::Queued}}, 0},
        {"latest wins", true, {{Op::Banner, 0, AdOutcome::Queued}, {Op::Banner, 1, AdOutcome::Queued}}, 1},
        {"hide before ready keeps the request",
         true,
         {{Op::Banner, 1, AdOutcome::Queued}, {Op::Hide, 0, AdOutcome::DroppedNotReady}},
         1},
        {"hide then banner", true, {{Op::Hide, 0, AdOutcome::DroppedNotReady}, {Op::Banner, 0, AdOutcome::Queued}}, 0},
        {"unknown placement does not replace the request",
         true,
         {{Op::Banner, 0, AdOutcome::Queued}, {Op::Banner, 7, AdOutcome::Ignored}},
         0},
        {"banner before initialize",
         false,
         {{Op::Banner, 0, AdOutcome::Queued}, {Op::Interstitial, 0, AdOutcome::DroppedNotReady}},
         0},
        {"interstitial is not remembered", true, {{Op::Interstitial, 1, AdOutcome::DroppedNotReady}}, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A log and a service of its own for each case, so that a queued banner cannot leak into
        // the next one.
        Log caseLog;
        AdsService service(caseLog);
        if (c.initializeFirst) {
            service.initialize(true);
        }
        // Starts the delay only if initialize has already been called. The clock stays at 0 during
        // the steps, so none of them can meet a ready service.
        service.update(0.0);
        for (const Step& step : c.steps) {
            switch (step.op) {
                case Op::Banner:
                    service.showBanner(step.placement);
                    break;
                case Op::Hide:
                    service.hideBanner();
                    break;
                case Op::Interstitial:
                    service.showInterstitial(step.placement);
                    break;
            }
            EXPECT_EQ(service.history().newest()->outcome, step.outcome);
            EXPECT_FALSE(service.bannerVisible());
            EXPECT_FALSE(service.interstitialOpen());
        }
        if (!c.initializeFirst) {
            service.initialize(true);
        }
        // Two frames are needed for the cases that initialize late: their delay starts at 0.5 and
        // is over by 2.0. For the others it has run since 0.
        service.update(0.5);
        service.update(2.0);
        ASSERT_TRUE(service.ready());

        EXPECT_EQ(service.bannerVisible(), c.bannerWhenReady != kNone);
        EXPECT_EQ(service.bannerPlacement(), c.bannerWhenReady);
        // The request is used up once carried out, so it cannot bring the banner back later.
        EXPECT_EQ(service.pendingBannerPlacement(), kNone);
        EXPECT_FALSE(service.interstitialOpen());
        // The carried-out banner is recorded once, as deferred, and is no call of the game's.
        const std::uint64_t deferred = c.bannerWhenReady != kNone ? 1u : 0u;
        EXPECT_EQ(service.history().count(AdRequest::Banner, AdOutcome::Shown), deferred);
        const auto bannerCalls =
            std::count_if(c.steps.begin(), c.steps.end(), [](const Step& s) { return s.op == Op::Banner; });
        // For "latest wins" this is 2 requests but only 1 banner shown. Calls with an unknown
        // placement count as requests as well.
        EXPECT_EQ(service.history().requests(AdRequest::Banner), static_cast<std::uint64_t>(bannerCalls));
        // The deferred record is the newest because it is written when the service turns ready,
        // after all the steps.
        if (deferred == 1u) {
            EXPECT_TRUE(service.history().newest()->deferred);
            EXPECT_EQ(service.history().newest()->placement, c.bannerWhenReady);
        }
    }
}

TEST_F(AdsServiceTest, BannerFollowsRequestsOnceReady) {
    makeReady();
    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_EQ(ads.bannerAd(), nullptr);

    ads.showBanner(1);
    ASSERT_TRUE(ads.bannerVisible());
    ASSERT_NE(ads.bannerAd(), nullptr);
    EXPECT_EQ(ads.bannerAd()->name, "race");
    ads.showBanner(0);  // the "Home" banner replaces the race's
    EXPECT_EQ(ads.bannerPlacement(), 0);
    EXPECT_EQ(ads.bannerAd()->name, "menu");
    ads.hideBanner();
    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_EQ(ads.bannerAd(), nullptr);
    ads.hideBanner();  // hiding a hidden banner is harmless

    // Both hides count as Hidden, the one with no banner on screen included.
    EXPECT_EQ(count(AdRequest::Banner, AdOutcome::Shown), 2u);
    EXPECT_EQ(count(AdRequest::HideBanner, AdOutcome::Hidden), 2u);
}

// One timeline, ready at 1 s: which requests get through the 30 s cap.
TEST_F(AdsServiceTest, InterstitialsAreCappedToOnePerThirtySeconds) {
    makeReady();
    struct Request {
        double frame;  // unscaled clock handed to update() before the request
        AdOutcome outcome;
    };
    // The cap runs from the last advert shown, not from the last request. After the one at 31.0
    // the next is due at 61.0, so 60.5 is refused; the refused requests in between do not push
    // that time back.
    const std::vector<Request> timeline = {
        {1.0, AdOutcome::Shown},     {1.0, AdOutcome::Capped},  // same frame
        {5.5, AdOutcome::Capped},                               // still on screen
        {6.0, AdOutcome::Capped},                               // closed by itself at 5 s, still inside the cap
        {30.999, AdOutcome::Capped}, {31.0, AdOutcome::Shown},  // exactly 30 s after the last one shown
        {31.0, AdOutcome::Capped},   {60.5, AdOutcome::Capped},
        {200.0, AdOutcome::Shown},  // a long quiet spell earns no extra adverts
        {200.1, AdOutcome::Capped},
    };
    for (const Request& request : timeline) {
        SCOPED_TRACE(request.frame);
        // The clock must be set before the request, since the record takes its time from the
        // latest update. The value is passed through unchanged, so it can be compared exactly.
        ads.update(request.frame);
        ads.showInterstitial(1);
        const AdRecord& record = *ads.history().newest();
        EXPECT_EQ(record.outcome, request.outcome);
        EXPECT_EQ(record.time, request.frame);
        EXPECT_EQ(record.placement, 1);
        if (request.outcome == AdOutcome::Shown) {
            EXPECT_TRUE(ads.interstitialOpen());
            ASSERT_NE(ads.interstitialAd(), nullptr);
            EXPECT_EQ(ads.interstitialAd()->name, "race");
        }
    }
    EXPECT_EQ(count(AdRequest::Interstitial, AdOutcome::Shown), 3u);
    EXPECT_EQ(count(AdRequest::Interstitial, AdOutcome::Capped), 7u);
    EXPECT_EQ(ads.history().requests(AdRequest::Interstitial), timeline.size());
}

TEST_F(AdsServiceTest, HeadlessInterstitialClosesAfterFiveSecondsAndTheFrontEndClosesItsOwn) {
    makeReady();
    ads.showInterstitial(0);
    // Opened at 1.0, the advert is due to close at 6.0; a millisecond earlier it must still be
    // open.
    ads.update(1.0 + AdsService::kInterstitialAutoCloseSeconds - 0.001);
    EXPECT_TRUE(ads.interstitialOpen());
    ads.update(1.0 + AdsService::kInterstitialAutoCloseSeconds);
    EXPECT_FALSE(ads.interstitialOpen());
    EXPECT_EQ(ads.interstitialAd(), nullptr);

    ads.setInterstitialAutoClose(false);
    // 39 s after the last advert, so the cap does not stand in the way of the next one.
    ads.update(40.0);
    ads.showInterstitial(0);
    ASSERT_EQ(lastOutcome(), AdOutcome::Shown);
    // 35 s after it opened, so the cap is over and the refusal below can only come from the advert
    // still being open.
    ads.update(75.0);  // the player has not closed it yet
    EXPECT_TRUE(ads.interstitialOpen());
    ads.showInterstitial(0);
    EXPECT_EQ(lastOutcome(), AdOutcome::Capped);  // never two at once
    ads.closeInterstitial();
    EXPECT_FALSE(ads.interstitialOpen());
    // Shown at the same clock value at which the last one closed: the cap counts from the opening
    // at 40, not from the closing.
    ads.showInterstitial(0);
    EXPECT_EQ(lastOutcome(), AdOutcome::Shown);
}

// A front end that holds the engine still behind the advert hands it its frames' time: the
// advert still closes after its seconds, and the cap between adverts keeps to the engine clock.
TEST_F(AdsServiceTest, FramesShownBehindTheAdvertCountTowardItsSelfClose) {
    makeReady();
    ads.showInterstitial(0);
    ASSERT_EQ(lastOutcome(), AdOutcome::Shown);
    const double frame = 1.0 / 60.0;
    // 5 s at 60 frames a second is 300 frames. The loop hands over 298 of them, about 4.97 s,
    // which leaves the advert just short of closing.
    const int frames = static_cast<int>(AdsService::kInterstitialAutoCloseSeconds / frame);
    for (int i = 0; i < frames - 2; ++i) ads.interstitialFrameTime(frame);
    EXPECT_TRUE(ads.interstitialOpen());
    // Engine time and handed-over time add up: 298 + 2.5 frames are more than 300, though neither
    // would be enough alone.
    ads.update(1.0 + 2.5 * frame);  // the engine stepped a little too
    EXPECT_FALSE(ads.interstitialOpen());
    ads.interstitialFrameTime(60.0);  // nothing open: nothing changes
    // 29.5 s of engine time since the advert opened. If the 60 s handed over above counted toward
    // the cap, the next request would get through.
    ads.update(1.0 + AdsService::kInterstitialCapSeconds - 0.5);
    ads.showInterstitial(0);
    EXPECT_EQ(lastOutcome(), AdOutcome::Capped);

    ads.setInterstitialAutoClose(false);
    ads.update(1.0 + AdsService::kInterstitialCapSeconds);
    ads.showInterstitial(0);
    // With self-closing off, even twice the closing time leaves the advert open; only
    // closeInterstitial ends it.
    ads.interstitialFrameTime(2.0 * AdsService::kInterstitialAutoCloseSeconds);
    EXPECT_TRUE(ads.interstitialOpen());
}

TEST_F(AdsServiceTest, UnknownPlacementsAreRecordedIgnoredAndLoggedOnce) {
    makeReady();
    // Taken after makeReady, which has already put the start-up lines into the log.
    const std::size_t linesBefore = log.lines().size();
    ads.showBanner(5);
    ads.showInterstitial(-1);
    ads.showBanner(2);
    ads.showInterstitial(9);

    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_FALSE(ads.interstitialOpen());
    EXPECT_EQ(count(AdRequest::Banner, AdOutcome::Ignored), 2u);
    EXPECT_EQ(count(AdRequest::Interstitial, AdOutcome::Ignored), 2u);
    EXPECT_EQ(ads.history().newest()->placement, 9);
    // Four refused requests give a single line. It names placement 5, the first one met, and
    // covers banners and interstitials together.
    ASSERT_EQ(log.lines().size(), linesBefore + 1);
    EXPECT_EQ(log.lines().back(), "Advertising placement 5 is unknown; requests for unknown placements are ignored");

    ads.showInterstitial(1);  // an ignored request does not start the cap
    EXPECT_EQ(lastOutcome(), AdOutcome::Shown);
}

TEST_F(AdsServiceTest, HistoryKeepsTheLatestRecordsAndCountsThemAll) {
    makeReady();
    // A frozen failed race: one banner hide and one interstitial per frame, for a long time.
    constexpr int kFrames = 3000;
    // The frames fall on 2, 3, ..., 3001 s, one second apart and all after the service became
    // ready at 1 s.
    for (int frame = 0; frame < kFrames; ++frame) {
        ads.update(2.0 + frame);
        ads.hideBanner();
        ads.showInterstitial(1);
    }
    const AdHistory& history = ads.history();
    // The total goes on counting after old records have been dropped: 1 + 2 * 3000 = 6001.
    EXPECT_EQ(history.total(), 1u + 2u * kFrames);  // the initialize, then two per frame
    ASSERT_EQ(history.kept(), AdHistory::kCapacity);

    // Oldest first, newest last, nothing lost in between.
    const AdRecord& newest = history.at(history.kept() - 1);
    EXPECT_EQ(newest.request, AdRequest::Interstitial);
    EXPECT_EQ(newest.time, 2.0 + (kFrames - 1));
    EXPECT_EQ(&newest, history.newest());
    // Hide and interstitial take turns. A hide and the interstitial after it share a frame, so
    // they are 0 s apart; from an interstitial to the next hide it is 1 s. A lost or swapped
    // record would break the pattern.
    for (std::size_t i = 0; i + 1 < history.kept(); ++i) {
        const AdRecord& a = history.at(i);
        const AdRecord& b = history.at(i + 1);
        EXPECT_NE(a.request, b.request);
        EXPECT_EQ(b.time - a.time, a.request == AdRequest::HideBanner ? 0.0 : 1.0);
    }
    constexpr int kFramesKept = static_cast<int>(AdHistory::kCapacity / 2);
    // Two records per frame fill the history with whole frames, so the oldest one kept is a hide;
    // this relies on an even capacity. A capacity of 100 would keep 50 frames, the oldest at 2 +
    // 2950 = 2952 s.
    EXPECT_EQ(history.at(0).request, AdRequest::HideBanner);
    EXPECT_EQ(history.at(0).time, 2.0 + (kFrames - kFramesKept));

    // One interstitial per 30 s over the frames 2 .. 3001 s: at 2, 32, ..., 2972.
    constexpr std::uint64_t kShown = (kFrames - 1) / 30 + 1;
    // 2999 / 30 is 99 in whole numbers, plus the first advert makes 100 shown and leaves 2900
    // capped. These counts cover the whole run, not just the records still kept.
    EXPECT_EQ(history.count(AdRequest::Interstitial, AdOutcome::Shown), kShown);
    EXPECT_EQ(history.count(AdRequest::Interstitial, AdOutcome::Capped), kFrames - kShown);
    EXPECT_EQ(history.count(AdRequest::HideBanner, AdOutcome::Hidden), std::uint64_t{kFrames});
    EXPECT_EQ(history.requests(AdRequest::Interstitial), std::uint64_t{kFrames});
}

// Looks up the two known placements by id and checks that each has texts for both kinds of advert.
// Any other id has to give null, kNoPlacement included, so that "no banner" can never be taken for
// a real placement.
TEST(AdPlacementTest, MenuAndRacePlacementsCarryTheirHouseAdverts) {
    struct Expected {
        int id;
        const char* name;
    };
    for (const Expected& expected : {Expected{0, "menu"}, Expected{1, "race"}}) {
        SCOPED_TRACE(expected.name);
        const AdPlacement* placement = findAdPlacement(expected.id);
        ASSERT_NE(placement, nullptr);
        EXPECT_EQ(placement->id, expected.id);
        EXPECT_EQ(placement->name, expected.name);
        EXPECT_FALSE(placement->bannerText.empty());
        EXPECT_FALSE(placement->interstitialTitle.empty());
        EXPECT_FALSE(placement->interstitialBody.empty());
    }
    EXPECT_EQ(adPlacements().size(), 2u);
    EXPECT_EQ(findAdPlacement(2), nullptr);
    EXPECT_EQ(findAdPlacement(AdsService::kNoPlacement), nullptr);
}

}  // namespace
}  // namespace platform
