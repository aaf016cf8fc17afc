#pragma once
// The desktop's side of the engine's device and share requests: vibration as gamepad rumble,
// URLs in the system browser, quitting, and sharing as a copy to the clipboard with a short
// notice. Needs SDL2 (video up for the clipboard).
#include <string>

#include "platform/android/ShareHandler.h"
#include "platform/services/Device.h"

namespace frontend {

class Gamepads;

class DesktopServices : public platform::DeviceHandler, public platform::ShareHandler {
public:
    static constexpr float kNoticeSeconds = 2.5f;

    explicit DesktopServices(Gamepads* gamepads) : gamepads_(gamepads) {}

    void vibrate() override;
    void openUrl(const std::string& url) override;
    void quit() override { quitRequested_ = true; }
    void share(const platform::ShareRequest& request) override;

    bool quitRequested() const { return quitRequested_; }

    // The notice on screen, empty when none; it fades after kNoticeSeconds of real time.
    void showNotice(std::string text);
    void advance(float realSeconds);
    const std::string& notice() const { return notice_; }

private:
    Gamepads* gamepads_;
    bool quitRequested_ = false;
    std::string notice_;
    float noticeLeft_ = 0.0f;
};

}  // namespace frontend
