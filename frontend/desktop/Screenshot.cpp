#include "frontend/desktop/Screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// The one place the PNG writer's implementation is compiled; static, so nothing else clashes.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace frontend {
namespace {

// The writer's own file output drops the results of fwrite and fclose, so a full disk would
// leave a cut-off picture reported as written: the bytes go through here and each write counts.
struct PngFile {
    std::FILE* file = nullptr;
    int error = 0;
};

void writeBytes(void* context, void* data, int size) {
    auto& out = *static_cast<PngFile*>(context);
    if (out.error != 0 || size <= 0) return;
    if (std::fwrite(data, 1, static_cast<std::size_t>(size), out.file) != static_cast<std::size_t>(size)) {
        out.error = errno != 0 ? errno : EIO;
    }
}

}  // namespace

bool writePng(const std::string& path, const Pixels& pixels, std::string* error) {
    auto fail = [&](int code) {
        if (error) *error = "cannot write " + path + (code != 0 ? std::string(": ") + std::strerror(code) : "");
        return false;
    };
    errno = 0;
    PngFile out{std::fopen(path.c_str(), "wb")};
    if (out.file == nullptr) return fail(errno);
    const int encoded =
        stbi_write_png_to_func(writeBytes, &out, pixels.width, pixels.height, 3, pixels.rgb.data(), pixels.width * 3);
    // The last buffered bytes reach the file only now; a full disk says so here.
    errno = 0;
    if (std::fflush(out.file) != 0 && out.error == 0) out.error = errno != 0 ? errno : EIO;
    if (std::fclose(out.file) != 0 && out.error == 0) out.error = errno != 0 ? errno : EIO;
    if (encoded == 0) return fail(out.error);
    return out.error == 0 || fail(out.error);
}

}  // namespace frontend
