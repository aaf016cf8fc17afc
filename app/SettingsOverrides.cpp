#include "app/SettingsOverrides.h"

namespace app {

platform::SettingsValues withOverrides(platform::SettingsValues values, const Options& options) {
    if (options.fullscreen) values.fullscreen = true;
    if (options.windowed) values.fullscreen = false;
    if (options.ghost) values.ghost = *options.ghost;
    if (options.vsync) values.vsync = *options.vsync;
    if (options.volume) values.volume = *options.volume;
    return values;
}

}  // namespace app
