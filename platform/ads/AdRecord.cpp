/*
 * Turns the request and outcome codes of an advert record into fixed words. The switches name
 * every enumerator and have no default, so a compiler that warns about unhandled values can point
 * at one added later.
 */
#include "platform/ads/AdRecord.h"

namespace platform {

std::string_view toString(AdRequest request) {
    switch (request) {
        case AdRequest::Initialize:
            return "initialize";
        case AdRequest::Banner:
            return "banner";
        case AdRequest::HideBanner:
            return "hide-banner";
        case AdRequest::Interstitial:
            return "interstitial";
    }
    // Reached only by a value that is no enumerator, such as one cast from a number.
    return "?";
}

std::string_view toString(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Started:
            return "started";
        case AdOutcome::Shown:
            return "shown";
        case AdOutcome::Hidden:
            return "hidden";
        case AdOutcome::Queued:
            return "queued";
        case AdOutcome::DroppedNotReady:
            return "dropped-not-ready";
        case AdOutcome::DroppedOffline:
            return "dropped-offline";
        case AdOutcome::Capped:
            return "capped";
        case AdOutcome::Ignored:
            return "ignored";
    }
    return "?";
}

}  // namespace platform
