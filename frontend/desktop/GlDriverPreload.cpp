#include "frontend/desktop/GlDriverPreload.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace frontend {
namespace {

// What SDL's X11 video driver, the GL dispatcher (libglvnd) and Mesa's GLX load, and how.
constexpr const char* kGlLibrary = "libGL.so.1";      // SDL: RTLD_NOW | RTLD_LOCAL
constexpr const char* kMesaGlx = "libGLX_mesa.so.0";  // libglvnd: RTLD_LAZY
// Mesa's drivers for every GPU are one library under many names (iris_dri.so, radeonsi_dri.so,
// ...): the loader knows a file it has loaded by its inode, so loading it under the software
// driver's name serves whichever name Mesa asks for. Mesa: RTLD_NOW | RTLD_GLOBAL.
constexpr const char* kMesaDriver = "swrast_dri.so";
// With NVIDIA's GL installed beside Mesa's, NVIDIA's most likely draws: Mesa's driver is left alone.
constexpr const char* kNvidiaGlx = "libGLX_nvidia.so.0";

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool sdlUsesX11AndSystemGl() {
    if (!set("DISPLAY") || set("SDL_OPENGL_LIBRARY")) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && *driver != '\0' && std::strcmp(driver, "x11") != 0) return false;
    const char* vendor = std::getenv("__GLX_VENDOR_LIBRARY_NAME");  // libglvnd's choice, when made by hand
    return vendor == nullptr || *vendor == '\0' || std::strcmp(vendor, "mesa") == 0;
}

// Mesa looks for its drivers in LIBGL_DRIVERS_PATH (the first folder is enough here), else in
// the dri folder beside its own libraries.
std::string driverFolder(const std::string& glxFolder) {
    if (set("LIBGL_DRIVERS_PATH")) {
        const std::string folders(std::getenv("LIBGL_DRIVERS_PATH"));
        return folders.substr(0, folders.find(':'));
    }
    return glxFolder + "/dri";
}

void loadDriver() {
    // The handles are kept: the game uses these libraries until it ends, and an unloaded
    // driver would only be loaded again.
    if (dlopen(kGlLibrary, RTLD_NOW | RTLD_LOCAL) == nullptr) return;
    void* mesaGlx = dlopen(kMesaGlx, RTLD_LAZY);
    if (mesaGlx == nullptr) return;  // no Mesa: the vendor's driver is its own business
    char origin[PATH_MAX] = {};
    if (dlinfo(mesaGlx, RTLD_DI_ORIGIN, origin) != 0) return;
    const std::string glxFolder(origin);
    if (access((glxFolder + "/" + kNvidiaGlx).c_str(), F_OK) == 0) return;
    dlopen((driverFolder(glxFolder) + "/" + kMesaDriver).c_str(), RTLD_NOW | RTLD_GLOBAL);
}

}  // namespace

void GlDriverPreload::start() {
    if (thread_.joinable() || !sdlUsesX11AndSystemGl()) return;
    thread_ = std::thread(loadDriver);
}

void GlDriverPreload::wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace frontend
