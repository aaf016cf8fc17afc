/* LD_PRELOAD hook that writes the time of every presented frame, in seconds on the monotonic
 * clock, one a line, to the file named by SWAP_TIMES_FILE: bench/race_start.sh reads the gaps
 * between frames from it. Wraps both SDL's swap and GLX's, whichever the program calls. With
 * SWAP_CLICKS_FILE set it also writes, on the same clock, when the program takes a mouse
 * button's release from its event queue (bench/click_to_race.sh). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void (*SdlSwap)(void*);
typedef void (*GlxSwap)(void*, unsigned long);

static void noteTo(const char* variable, FILE** out) {
    if (!*out) {
        const char* path = getenv(variable);
        *out = fopen(path ? path : "/dev/null", "w");
        if (!*out) return;
    }
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(*out, "%.6f\n", (double)now.tv_sec + (double)now.tv_nsec * 1e-9);
    fflush(*out);
}

static void note(void) {
    static FILE* swaps = NULL;
    noteTo("SWAP_TIMES_FILE", &swaps);
}

typedef int (*SdlPollEvent)(void*);
enum { kMouseButtonUp = 0x402 }; /* SDL_MOUSEBUTTONUP, the event's first 32 bits */

int SDL_PollEvent(void* event) {
    static FILE* clicks = NULL;
    SdlPollEvent real;
    *(void**)&real = dlsym(RTLD_NEXT, "SDL_PollEvent");
    const int got = real(event);
    if (got && event && *(const unsigned*)event == kMouseButtonUp && getenv("SWAP_CLICKS_FILE"))
        noteTo("SWAP_CLICKS_FILE", &clicks);
    return got;
}

void SDL_GL_SwapWindow(void* window) {
    SdlSwap real;
    *(void**)&real = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"); /* the POSIX way to a function pointer */
    real(window);
    note();
}

void glXSwapBuffers(void* display, unsigned long drawable) {
    GlxSwap real;
    *(void**)&real = dlsym(RTLD_NEXT, "glXSwapBuffers");
    real(display, drawable);
    note();
}
