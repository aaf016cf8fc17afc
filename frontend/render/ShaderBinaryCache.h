#pragma once
// Linked programs kept as the driver's own binaries in a folder of the player's cache, so that
// later starts load them rather than compile: the driver's GLSL compiler then does not start up
// before the first frame (its first use costs about 5 ms on Mesa, whose own shader cache skips
// the compiling but not that start-up). A binary is keyed by the program's sources and the
// driver's name and version; one the driver refuses is compiled again and replaced. Off until
// a folder is set, so tests and tools compile as before. Needs a current GL context.
#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace frontend {

class ShaderBinaryCache {
public:
    // $XDG_CACHE_HOME/jetski/programs, else ~/.cache/jetski/programs; empty without either.
    static std::filesystem::path defaultFolder(std::string_view xdgCacheHome, std::string_view home);
    static std::filesystem::path defaultFolder();
    // Empty switches it off. The folder is made when the first binary is written.
    static void setFolder(std::filesystem::path folder);

    // The file a program of these sources is kept in; empty while off or when the driver keeps
    // no binaries.
    static std::filesystem::path fileFor(std::string_view vertexSource, std::string_view fragmentSource,
                                         std::string_view defines);
    // Loads the kept binary into `program`; false (and no GL error left) when there is none or
    // the driver refuses it.
    static bool load(GLuint program, const std::filesystem::path& file);
    // Keeps the binary of a linked program (one linked after a GL_PROGRAM_BINARY_RETRIEVABLE_HINT).
    static void store(GLuint program, const std::filesystem::path& file);
};

}  // namespace frontend
