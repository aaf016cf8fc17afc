#pragma once
// The plainest full-screen pass there is: one triangle over the whole window whose pixels each
// work out one sin * cos product, nothing fetched, nothing blended, no depth. What a frame costs
// reads as so many of these on any machine; the textured pass of bench/FullScreenPass.h is an
// ordinary shaded layer, heavier by its texture sample, normal, fog and display curve.
// Needs a current GL 3.3 core context.
namespace bare {

// A program of the two stages; 0 when it does not link. The benchmarks' passes share it.
unsigned linkProgram(const char* vertexSource, const char* fragmentSource);

class PlainPass {
public:
    PlainPass() = default;
    ~PlainPass();
    PlainPass(const PlainPass&) = delete;
    PlainPass& operator=(const PlainPass&) = delete;

    // Compiles the program; false when it does not link.
    bool init();
    // Binds the pass over the whole default framebuffer and finishes what came before it, so
    // that what follows measures the pass alone.
    void begin(int width, int height) const;
    // The pass, drawn and finished.
    static void draw();
    static void end();

private:
    unsigned program_ = 0;
    unsigned vao_ = 0;
};

}  // namespace bare
