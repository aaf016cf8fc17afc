#pragma once
// The advertising service, simulated: a banner and full-screen interstitials per placement,
// house adverts only. The engine owns it, so it outlives scene loads; none of its operations
// returns anything to the game. Time is the unscaled engine clock handed to update(), so a
// frozen race still counts real seconds and headless runs stay deterministic.
#include <cstdint>

#include "platform/ads/AdHistory.h"
#include "platform/ads/AdPlacement.h"
#include "platform/ads/AdRecord.h"

namespace platform {

class Log;

class AdsService {
public:
    static constexpr double kStartupDelaySeconds = 1.0;
    static constexpr double kInterstitialCapSeconds = 30.0;
    static constexpr double kInterstitialAutoCloseSeconds = 5.0;
    static constexpr int kNoPlacement = -1;

    explicit AdsService(Log& log) : log_(log) {}

    // When offline at the first initialize, the service never becomes ready in this run.
    void setOffline(bool offline) { offline_ = offline; }
    bool offline() const { return offline_; }

    // The game's four operations.
    void initialize(bool consent);
    void showBanner(int placement);
    void hideBanner();
    void showInterstitial(int placement);

    // Called by the engine at the start of every frame with the unscaled engine clock.
    void update(double unscaledNow);

    // An interstitial closes by itself once it has been open kInterstitialAutoCloseSeconds, or
    // when closeInterstitial() is called (the player closed it). Turned off, only the call
    // closes it.
    void setInterstitialAutoClose(bool autoClose) { autoClose_ = autoClose; }
    void closeInterstitial() { interstitial_ = kNoPlacement; }
    // A front end that stops stepping the engine behind the advert hands the advert the time
    // of the frames shown meanwhile: they count toward the self-close (not toward the cap
    // between adverts, which follows the engine clock).
    void interstitialFrameTime(double seconds);
    double interstitialOpenFor() const {
        return interstitialOpen() ? now_ - interstitialOpenedAt_ + interstitialFrameTime_ : 0.0;
    }

    bool started() const { return started_; }
    bool ready() const { return ready_; }
    bool consentGiven() const { return consent_; }
    bool bannerVisible() const { return banner_ != kNoPlacement; }
    int bannerPlacement() const { return banner_; }
    // The banner remembered until the service is ready, kNoPlacement when there is none.
    int pendingBannerPlacement() const { return pendingBanner_; }
    bool interstitialOpen() const { return interstitial_ != kNoPlacement; }
    int interstitialPlacement() const { return interstitial_; }

    // The house adverts on screen, nullptr when nothing is shown.
    const AdPlacement* bannerAd() const { return findAdPlacement(banner_); }
    const AdPlacement* interstitialAd() const { return findAdPlacement(interstitial_); }

    const AdHistory& history() const { return history_; }

private:
    void record(AdRequest request, int placement, AdOutcome outcome, bool deferred = false);
    bool knownPlacement(int placement);
    void becomeReady();

    Log& log_;
    AdHistory history_;
    double now_ = 0.0;
    bool offline_ = false;
    bool started_ = false;
    bool startedOffline_ = false;
    bool consent_ = false;
    bool readyAtKnown_ = false;
    bool ready_ = false;
    bool autoClose_ = true;
    bool unknownPlacementLogged_ = false;
    double readyAt_ = 0.0;
    int banner_ = kNoPlacement;
    int pendingBanner_ = kNoPlacement;
    int interstitial_ = kNoPlacement;
    double interstitialOpenedAt_ = 0.0;
    double interstitialFrameTime_ = 0.0;  // the front end's frames behind it, the engine standing still
    bool anyInterstitialShown_ = false;
    double lastInterstitialAt_ = 0.0;
};

}  // namespace platform
