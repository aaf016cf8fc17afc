#pragma once
// Android classes and objects reached by name. On the desktop and headless we stand in for
// the system ourselves and record every call.
namespace platform {

class Log;

class AndroidBridge {
public:
    explicit AndroidBridge(Log& log) : log_(log) {}

private:
    Log& log_;
};

}  // namespace platform
