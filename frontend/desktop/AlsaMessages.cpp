#include "frontend/desktop/AlsaMessages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace frontend {
namespace {

// The library's error handler type: where the message comes from, then a printf format.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

std::mutex sinkMutex;
std::function<void(std::string_view)>& sink() {
    static std::function<void(std::string_view)> kept;
    return kept;
}

void toSink(const char* file, int line, const char* function, int, const char* format, ...) {
    char message[512];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    char text[768];
    std::snprintf(text, sizeof text, "ALSA: %s (%s:%d, %s)", message, file ? file : "?", line,
                  function ? function : "?");
    const std::lock_guard<std::mutex> lock(sinkMutex);
    if (sink()) sink()(text);
}

}  // namespace

void routeAlsaMessages(std::function<void(std::string_view)> to) {
    {
        const std::lock_guard<std::mutex> lock(sinkMutex);
        sink() = std::move(to);
    }
    // Kept open for the rest of the process: the handler must outlive every device SDL opens.
    static void* const library = dlopen("libasound.so.2", RTLD_NOW);
    if (library == nullptr) return;
    static const bool routed = [] {
        auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
        return set != nullptr && set(&toSink) == 0;
    }();
    (void)routed;
}

}  // namespace frontend
