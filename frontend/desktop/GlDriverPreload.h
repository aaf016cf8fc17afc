#pragma once
// Loads Mesa's OpenGL driver (with LLVM, the largest part of the game's start) on a thread of
// its own while SDL connects to the X server, so the window's context does not wait for both
// one after the other. It only maps and links the libraries SDL and the GL dispatcher load
// anyway, with the same flags, so their own loading finds them done; it calls none of them.
// The dynamic loader holds one lock while it loads: start it once SDL has loaded what it
// loads at its start (see runDesktop), and nothing else loads a library meanwhile.
#include <thread>

namespace frontend {

class GlDriverPreload {
public:
    GlDriverPreload() = default;
    ~GlDriverPreload() { wait(); }
    GlDriverPreload(const GlDriverPreload&) = delete;
    GlDriverPreload& operator=(const GlDriverPreload&) = delete;

    // Starts the thread where SDL will use X11 and the system's libGL; elsewhere (Wayland,
    // the dummy and offscreen drivers, another GL library named) it does nothing.
    void start();
    void wait();

private:
    std::thread thread_;
};

}  // namespace frontend
