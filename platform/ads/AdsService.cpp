/*
 * Answers the game's advert requests from a small set of states driven by the engine clock.
 * initialize() starts the service, update() makes it ready after a delay and then carries out a
 * remembered banner, and every request leaves one history record whatever comes of it. now_ moves
 * only in update(), so a record carries the time of the latest frame, or 0.0 before the first.
 */
#include "platform/ads/AdsService.h"

#include <string>

#include "platform/services/Log.h"

namespace platform {

void AdsService::initialize(bool consent) {
    // The first call decides: a later one changes neither the consent nor the offline state.
    if (started_) {
        record(AdRequest::Initialize, kNoPlacement, AdOutcome::Ignored);
        return;
    }
    started_ = true;
    consent_ = consent;
    if (offline_) {
        // Never cleared again, so going back online later does not bring the service up in this
        // run.
        startedOffline_ = true;
        log_.line("Advertising service offline: no adverts in this run");
        record(AdRequest::Initialize, kNoPlacement, AdOutcome::DroppedOffline);
        return;
    }
    log_.line("Advertising service started");
    record(AdRequest::Initialize, kNoPlacement, AdOutcome::Started);
}

void AdsService::showBanner(int placement) {
    // The tests run in order of precedence: an unknown number is recorded as ignored even when the
    // service is offline or not ready.
    if (!knownPlacement(placement)) {
        record(AdRequest::Banner, placement, AdOutcome::Ignored);
    } else if (startedOffline_) {
        record(AdRequest::Banner, placement, AdOutcome::DroppedOffline);
    } else if (!ready_) {
        pendingBanner_ = placement;  // only the latest request is carried out
        record(AdRequest::Banner, placement, AdOutcome::Queued);
    } else {
        banner_ = placement;
        record(AdRequest::Banner, placement, AdOutcome::Shown);
    }
}

// Before the service is ready a hide does nothing, not even forget a remembered banner.
void AdsService::hideBanner() {
    if (startedOffline_) {
        record(AdRequest::HideBanner, kNoPlacement, AdOutcome::DroppedOffline);
    } else if (!ready_) {
        record(AdRequest::HideBanner, kNoPlacement, AdOutcome::DroppedNotReady);
    } else {
        banner_ = kNoPlacement;
        record(AdRequest::HideBanner, kNoPlacement, AdOutcome::Hidden);
    }
}

// The failed race asks for this every frame: no allocation, a few comparisons.
void AdsService::showInterstitial(int placement) {
    if (!knownPlacement(placement)) {
        record(AdRequest::Interstitial, placement, AdOutcome::Ignored);
    } else if (offline_ || startedOffline_) {
        // offline_ is read afresh on each request, so a connection lost after the start blocks
        // interstitials only while it lasts.
        record(AdRequest::Interstitial, placement, AdOutcome::DroppedOffline);
    } else if (!ready_) {
        record(AdRequest::Interstitial, placement, AdOutcome::DroppedNotReady);
    } else if (interstitialOpen() || (anyInterstitialShown_ && now_ - lastInterstitialAt_ < kInterstitialCapSeconds)) {
        record(AdRequest::Interstitial, placement, AdOutcome::Capped);
    } else {
        interstitial_ = placement;
        interstitialOpenedAt_ = now_;
        interstitialFrameTime_ = 0.0;
        anyInterstitialShown_ = true;
        lastInterstitialAt_ = now_;
        record(AdRequest::Interstitial, placement, AdOutcome::Shown);
    }
}

void AdsService::update(double unscaledNow) {
    now_ = unscaledNow;
    if (started_ && !startedOffline_ && !ready_) {
        // The start-up delay runs from the first frame after the first initialize.
        if (!readyAtKnown_) {
            readyAtKnown_ = true;
            // With a first frame at 2.0 this gives 3.0, and the first frame at or after 3.0 makes
            // the service ready.
            readyAt_ = now_ + kStartupDelaySeconds;
        }
        if (now_ >= readyAt_) {
            becomeReady();
        }
    }
    // Clock time and front-end frame time add up: opened at 10.0 with 2.0 seconds of frames handed
    // in, it closes at 13.0.
    if (autoClose_ && interstitialOpen() && interstitialOpenFor() >= kInterstitialAutoCloseSeconds) {
        closeInterstitial();
    }
}

void AdsService::interstitialFrameTime(double seconds) {
    // Written as a negated comparison so that NaN is refused too; once added, it would keep the
    // sum from ever reaching the limit.
    if (!interstitialOpen() || !(seconds > 0.0)) return;
    interstitialFrameTime_ += seconds;
    if (autoClose_ && interstitialOpenFor() >= kInterstitialAutoCloseSeconds) closeInterstitial();
}

void AdsService::becomeReady() {
    ready_ = true;
    log_.line("Advertising service ready");
    if (pendingBanner_ != kNoPlacement) {
        banner_ = pendingBanner_;
        // Cleared after the copy, so the banner is carried out once and pendingBannerPlacement()
        // reports none.
        pendingBanner_ = kNoPlacement;
        record(AdRequest::Banner, banner_, AdOutcome::Shown, true);
    }
}

bool AdsService::knownPlacement(int placement) {
    if (findAdPlacement(placement) != nullptr) {
        return true;
    }
    if (!unknownPlacementLogged_) {
        // One log line for the whole run, whichever number came first; the history still records
        // each request.
        unknownPlacementLogged_ = true;
        log_.line("Advertising placement " + std::to_string(placement) +
                  " is unknown; requests for unknown placements are ignored");
    }
    return false;
}

void AdsService::record(AdRequest request, int placement, AdOutcome outcome, bool deferred) {
    history_.add(AdRecord{now_, placement, request, outcome, deferred});
}

}  // namespace platform
