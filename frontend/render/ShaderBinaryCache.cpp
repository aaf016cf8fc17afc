/*
 * Keeps linked programs on disk, each under a name hashed from its sources and the driver's
 * identity strings. fileFor gives the path that load reads and store writes, and an empty path
 * turns both into no-ops: that is how an unset folder or a driver without binary formats switches
 * the cache off. The only state kept between calls is the folder path, so setFolder has to run
 * before fileFor.
 */
#include "frontend/render/ShaderBinaryCache.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace frontend {
namespace fs = std::filesystem;
namespace {

constexpr std::uint32_t kMagic = 0x4a535042;  // "JSPB", then the binary's format, then its bytes

// Built on first use, so a call during static start-up still finds it ready.
fs::path& folder() {
    static fs::path path;
    return path;
}

// FNV-1a over one part, then a zero byte, so that parts cannot run into each other.
std::uint64_t fnv1a(std::uint64_t hash, std::string_view text) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // XOR with a zero byte changes nothing, so only its multiply is left. It makes "ab", "c" hash
    // differently from "a", "bc".
    return hash * 1099511628211ull;
}

}  // namespace

fs::path ShaderBinaryCache::defaultFolder(std::string_view xdgCacheHome, std::string_view home) {
    const fs::path xdg(xdgCacheHome);
    // A relative XDG path is ignored as if it were unset, and HOME decides.
    if (!xdgCacheHome.empty() && xdg.is_absolute()) return xdg / "jetski" / "programs";
    if (home.empty()) return {};
    return fs::path(home) / ".cache" / "jetski" / "programs";
}

fs::path ShaderBinaryCache::defaultFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // A null from getenv must not become a string_view.
    return defaultFolder(xdg ? xdg : "", home ? home : "");
}

void ShaderBinaryCache::setFolder(fs::path path) { folder() = std::move(path); }

fs::path ShaderBinaryCache::fileFor(std::string_view vertexSource, std::string_view fragmentSource,
                                    std::string_view defines) {
    if (folder().empty()) return {};
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) return {};
    auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string_view(value ? value : "");
    };
    std::uint64_t hash = 14695981039346656037ull;
    for (std::string_view part :
         {text(GL_VENDOR), text(GL_RENDERER), text(GL_VERSION), vertexSource, fragmentSource, defines}) {
        hash = fnv1a(hash, part);
    }
    char name[32];
    // Sixteen hex digits, ".bin" and the closing zero take 21 of the 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(hash));
    return folder() / name;
}

bool ShaderBinaryCache::load(GLuint program, const fs::path& file) {
    if (file.empty()) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::uint32_t magic = 0, format = 0;
    // Needs more than the 8 header bytes, so the payload is at least one byte long.
    if (bytes.size() <= 2 * sizeof(std::uint32_t)) return false;
    std::memcpy(&magic, bytes.data(), sizeof magic);
    std::memcpy(&format, bytes.data() + sizeof magic, sizeof format);
    if (magic != kMagic) return false;
    const char* payload = bytes.data() + 2 * sizeof(std::uint32_t);
    glProgramBinary(program, format, payload, static_cast<GLsizei>(bytes.size() - 2 * sizeof(std::uint32_t)));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return true;
    while (glGetError() != GL_NO_ERROR) {
    }  // a refused binary (another driver build) is no error of the game's
    return false;
}

void ShaderBinaryCache::store(GLuint program, const fs::path& file) {
    if (file.empty()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> bytes(2 * sizeof(std::uint32_t) + static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data() + 2 * sizeof(std::uint32_t));
    if (written <= 0) return;
    const std::uint32_t magic = kMagic, format32 = format;
    std::memcpy(bytes.data(), &magic, sizeof magic);
    std::memcpy(bytes.data() + sizeof magic, &format32, sizeof format32);
    // The driver may write less than it announced; the unused tail must not reach the file.
    bytes.resize(2 * sizeof(std::uint32_t) + static_cast<std::size_t>(written));
    // Written aside and renamed, so a second game starting at the same moment reads a whole file.
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    const fs::path partial = fs::path(file).concat(".part");
    {
        // The inner scope closes the stream, and so flushes it, before the rename.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return;
    }
    // With an error code a failed rename does not throw; it only costs a later compile.
    fs::rename(partial, file, error);
}

}  // namespace frontend
