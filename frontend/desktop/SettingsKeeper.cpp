/*
 * Compares the current settings with those last applied and passes on only the differences, first
 * to the input and window, then to the file.
 */
#include "frontend/desktop/SettingsKeeper.h"

#include "frontend/desktop/BoundInput.h"
#include "frontend/desktop/Window.h"
#include "platform/services/Log.h"
#include "platform/settings/SettingsFile.h"

namespace frontend {

void SettingsKeeper::apply(Window& window, BoundInput& input, bool vsyncAllowed) {
    if (!first_ && settings_.revision() == revision_) return;
    revision_ = settings_.revision();
    const platform::SettingsValues& now = settings_.values();
    if (first_ || !(now.bindings == applied_.bindings)) input.rebind(now.bindings);
    if (first_ || now.vsync != applied_.vsync) window.setVsync(vsyncAllowed && now.vsync);
    // Compared with the window's real state, since the call can only toggle.
    if (window.fullscreen() != now.fullscreen) window.toggleFullscreen();
    first_ = false;
    // On the first call after begin this normally returns, so starting values are not saved as
    // changes.
    if (now == applied_) return;
    saved_ = platform::carryChanges(saved_, applied_, now);
    applied_ = now;
    if (file_.empty()) return;
    std::string error;
    if (!platform::saveSettings(file_, saved_, &error)) log_.warning(error);
}

}  // namespace frontend
