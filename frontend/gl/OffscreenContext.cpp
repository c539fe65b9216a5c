/*
 * Makes a surfaceless EGL display current with an OpenGL ES 3 context, so GL calls work without a
 * window. The constructor takes the process-wide display, picks a config, then creates and binds
 * the context; a failed step throws with EGL's error code. The destructor gives up the context but
 * leaves the display running for the next instance.
 */
#include "frontend/gl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace shoal::frontend::gl {
namespace {

// eglGetError also resets the error, so call this right after the failing call, and once.
std::string Failure(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " (EGL error " + code + ")";
}

// Mesa's surfaceless platform needs neither X nor Wayland nor a GPU device.
EGLDisplay SurfacelessDisplay() {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay != nullptr) {
        EGLDisplay display =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY) {
            return display;
        }
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

// Started once and kept for the life of the process: terminating unloads the driver, and every
// picture would pay for loading it again.
EGLDisplay StartedDisplay() {
    // A failed start is kept too: later calls get EGL_NO_DISPLAY without another try.
    static const EGLDisplay started = [] {
        EGLDisplay display = SurfacelessDisplay();
        if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
            return EGL_NO_DISPLAY;
        }
        return display;
    }();
    return started;
}

}  // namespace

OffscreenContext::OffscreenContext() {
    EGLDisplay display = StartedDisplay();
    if (display == EGL_NO_DISPLAY) {
        throw std::runtime_error(Failure("no EGL display for drawing without a window"));
    }
    display_ = display;
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    eglChooseConfig(display, wanted, &config, 1, &found);
    const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    if (eglBindAPI(EGL_OPENGL_ES_API) == EGL_TRUE) {
        // With no match `found` stays 0, and the context is made without a config.
        context_ = eglCreateContext(display, found > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                    version);
    }
    if (context_ == EGL_NO_CONTEXT ||
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) != EGL_TRUE) {
        // Read the error before eglDestroyContext replaces it. The destructor does not run when a
        // constructor throws, so the context is destroyed here.
        const std::string why = Failure("no OpenGL ES 3.0 context without a window");
        if (context_ != EGL_NO_CONTEXT) {
            eglDestroyContext(display, context_);
        }
        throw std::runtime_error(why);
    }
}

OffscreenContext::~OffscreenContext() {
    // Released first, because EGL puts off destroying a context that is still current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

}  // namespace shoal::frontend::gl
