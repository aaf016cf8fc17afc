#pragma once
// Vibration, opening a URL and quitting. Headless runs record the requests; the desktop front
// end installs a handler that carries them out.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DeviceHandler {
public:
    virtual ~DeviceHandler() = default;
    virtual void vibrate() = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual void quit() = 0;
};

class Device {
public:
    void vibrate() {
        ++vibrations_;
        if (handler_) handler_->vibrate();
    }
    void openUrl(std::string_view url) {
        urls_.emplace_back(url);
        if (handler_) handler_->openUrl(urls_.back());
    }
    void quit() {
        quitRequested_ = true;
        if (handler_) handler_->quit();
    }

    int vibrations() const { return vibrations_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }
    bool quitRequested() const { return quitRequested_; }
    void setHandler(DeviceHandler* handler) { handler_ = handler; }

private:
    int vibrations_ = 0;
    std::vector<std::string> urls_;
    bool quitRequested_ = false;
    DeviceHandler* handler_ = nullptr;
};

}  // namespace platform
