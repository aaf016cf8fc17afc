#pragma once
// The line under a level list that says why a pressed padlock started nothing and what opens
// it. Shown by LockedLevel for a while after each press, the latest press's words; it counts
// frames, like the padlock's shake, so it also goes away in a menu entered from a frozen race.
#include <string>

#include "platform/engine/Component.h"

namespace platform {
class Text;
}

namespace game {

class LockedHint : public platform::Component {
public:
    static constexpr int kShowFrames = 150;  // two and a half seconds at 60 frames a second

    platform::Text* text = nullptr;  // the line, on an object of its own that is shown only meanwhile

    // The words for the locked level at this position (1 to 10) of its list.
    static std::string wordsFor(int position);

    void show(int position);
    bool shown() const { return framesLeft_ > 0; }

    void update() override;
    void onDisable() override;

private:
    int framesLeft_ = 0;
};

}  // namespace game
