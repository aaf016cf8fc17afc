/* LD_PRELOAD hook that ends the process right after its first presented frame, so a timer
 * around the program measures start-up up to the first frame on screen. Wraps both SDL's swap
 * and GLX's, whichever the program calls. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <unistd.h>

typedef void (*SdlSwap)(void*);
typedef void (*GlxSwap)(void*, unsigned long);

void SDL_GL_SwapWindow(void* window) {
    SdlSwap real;
    *(void**)&real = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"); /* the POSIX way to a function pointer */
    real(window);
    _exit(0);
}

void glXSwapBuffers(void* display, unsigned long drawable) {
    GlxSwap real;
    *(void**)&real = dlsym(RTLD_NEXT, "glXSwapBuffers");
    real(display, drawable);
    _exit(0);
}
