#pragma once
// The command line's choices laid over the player's settings for one run.
#include "app/CommandLine.h"
#include "platform/settings/PlayerSettings.h"

namespace app {

platform::SettingsValues withOverrides(platform::SettingsValues values, const Options& options);

}  // namespace app
