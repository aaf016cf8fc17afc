#pragma once
// Marks a button as its page's main action: where keyboard and gamepad focus lands when the page
// opens. When several marked buttons can take the focus, the last in reading order wins, so a
// level list marks every level and the focus lands on the latest open one (a padlock covers the
// others, and a covered button cannot take the focus).
#include "platform/engine/Component.h"

namespace platform {

class MainAction : public platform::Component {};

}  // namespace platform
