#include "platform/sdl/gl_drawable.h"

#include <SDL.h>
#include <epoxy/egl.h>
#ifndef __ANDROID__
#include <epoxy/glx.h>  // Android's epoxy is built without GLX
#endif

bool QueryCurrentDrawableSize(int& width, int& height) {
    if (epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT) {
        const EGLDisplay display = eglGetCurrentDisplay();
        const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
        EGLint w = 0, h = 0;
        if (surface == EGL_NO_SURFACE || !eglQuerySurface(display, surface, EGL_WIDTH, &w) ||
            !eglQuerySurface(display, surface, EGL_HEIGHT, &h) || w <= 0 || h <= 0)
            return false;
        width = w;
        height = h;
        return true;
    }
#ifdef __ANDROID__
    return false;
#else
    // GLX only where SDL drives X11 with it; asking GLX elsewhere would load a library that is not there.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcmp(driver, "x11") != 0 || !glXGetCurrentContext()) return false;
    unsigned w = 0, h = 0;
    glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_WIDTH, &w);
    glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_HEIGHT, &h);
    if (w == 0 || h == 0 || w > 65535 || h > 65535) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
#endif
}
