/* LD_PRELOAD hook that writes the time of every presented frame, in seconds on the monotonic
 * clock, one a line, to the file named by SWAP_TIMES_FILE: bench/race_start.sh reads the gaps
 * between frames from it. Wraps both SDL's swap and GLX's, whichever the program calls. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void (*SdlSwap)(void*);
typedef void (*GlxSwap)(void*, unsigned long);

static void note(void) {
    static FILE* out = NULL;
    if (!out) {
        const char* path = getenv("SWAP_TIMES_FILE");
        out = fopen(path ? path : "/dev/null", "w");
        if (!out) return;
    }
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(out, "%.6f\n", (double)now.tv_sec + (double)now.tv_nsec * 1e-9);
    fflush(out);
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
