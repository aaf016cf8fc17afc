#include "frontend/desktop/Screenshot.h"

#include <cerrno>
#include <cstring>

// The one place the PNG writer's implementation is compiled; static, so nothing else clashes.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace frontend {

bool writePng(const std::string& path, const Pixels& pixels, std::string* error) {
    errno = 0;
    const int ok = stbi_write_png(path.c_str(), pixels.width, pixels.height, 3, pixels.rgb.data(), pixels.width * 3);
    if (ok == 0) {
        if (error) *error = "cannot write " + path + (errno != 0 ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

}  // namespace frontend
