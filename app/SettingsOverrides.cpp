/*
 * Replaces only the fields whose option was given and passes the rest through; with both window
 * options set, windowed wins because it is applied last.
 */
#include "app/SettingsOverrides.h"

#include <cmath>

namespace app {

platform::SettingsValues withOverrides(platform::SettingsValues values, const Options& options) {
    if (options.fullscreen) values.fullscreen = true;
    if (options.windowed) values.fullscreen = false;
    if (options.ghost) values.ghost = *options.ghost;
    if (options.vsync) values.vsync = *options.vsync;
    if (options.volume) values.volume = *options.volume;
    if (options.musicVolume) values.musicVolume = *options.musicVolume;
    // The option is a fraction, the setting a whole percentage: 0.75 becomes 75.
    if (options.renderScale) values.renderScale = static_cast<int>(std::lround(*options.renderScale * 100.0f));
    return values;
}

}  // namespace app
