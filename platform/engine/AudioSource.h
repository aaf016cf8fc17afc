#pragma once
// A sound on a scene object; play() starts its clip from the beginning.
#include <string>

#include "platform/engine/Component.h"

namespace platform {

class AudioSource : public Component {
public:
    std::string clip;  // one of the sounds the front end synthesises: "click", "coin", ...
    void play();
    int playCount() const { return plays_; }

private:
    int plays_ = 0;
};

}  // namespace platform
