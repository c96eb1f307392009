/*
 * Asks the GL driver how old the contents of the window's back buffer are, without linking EGL or
 * GLX. find() looks for the functions in libraries the process already holds, checks that the
 * current context's driver names the extension, and stores the query function with the display and
 * surface it applies to. query() then calls it through the stored pointers, so the result belongs
 * to the window and context current at that time, and find() has to run again after they are
 * recreated.
 */
#include "platform/sdl/BufferAge.h"

#include <dlfcn.h>

#include <string_view>

namespace platform {

namespace {

// The few EGL and GLX names needed, without their headers.
constexpr int kEglExtensions = 0x3055;
constexpr int kEglDraw = 0x3059;
constexpr int kEglBufferAge = 0x313D;
constexpr int kGlxBackBufferAge = 0x20F4;

using EglGetCurrent = void* (*)();
using EglGetCurrentSurface = void* (*)(int);
using EglQueryString = const char* (*)(void*, int);
using EglQuerySurface = unsigned (*)(void*, void*, int, int*);
using GlxGetCurrent = void* (*)();
using GlxGetCurrentDrawable = unsigned long (*)();
using GlxQueryExtensionsString = const char* (*)(void*, int);
using GlxQueryDrawable = void (*)(void*, unsigned long, int, unsigned*);

// A library SDL has loaded already; null when it has not.
void* loadedLibrary(const char* name) {
    // RTLD_NOLOAD yields a handle only if the library is in the process already, so probing for
    // EGL does not bring it into a GLX program.
    return dlopen(name, RTLD_NOW | RTLD_NOLOAD);
}

template <class Function>
Function symbol(void* library, const char* name) {
    // A missing library gives null just as a missing symbol does, so callers test the function
    // pointers alone.
    return library != nullptr ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

bool hasExtension(const char* list, std::string_view name) {
    for (std::string_view rest = list != nullptr ? list : ""; !rest.empty();) {
        const std::size_t end = rest.find(' ');
        // Whole words are compared, so a longer name that begins with the wanted one does not
        // match. For the last word find() gives npos, substr takes the rest and the loop ends.
        if (rest.substr(0, end) == name) {
            return true;
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return false;
}

}  // namespace

BufferAge BufferAge::find() {
    BufferAge age;
    if (void* egl = loadedLibrary("libEGL.so.1")) {
        const auto context = symbol<EglGetCurrent>(egl, "eglGetCurrentContext");
        const auto display = symbol<EglGetCurrent>(egl, "eglGetCurrentDisplay");
        const auto surface = symbol<EglGetCurrentSurface>(egl, "eglGetCurrentSurface");
        const auto extensions = symbol<EglQueryString>(egl, "eglQueryString");
        const auto query = symbol<EglQuerySurface>(egl, "eglQuerySurface");
        if (context && display && surface && extensions && query && context() != nullptr) {
            void* current = display();
            if (hasExtension(extensions(current, kEglExtensions), "EGL_EXT_buffer_age")) {
                age.api_ = Api::Egl;
                age.query_ = reinterpret_cast<void*>(query);
                age.display_ = current;
                age.surface_ = surface(kEglDraw);
                age.source_ = "EGL_EXT_buffer_age";
            }
            // The current context is an EGL one, so GLX has nothing to add even when the extension
            // is absent; api_ then stays None.
            return age;
        }
    }
    for (const char* name : {"libGLX.so.0", "libGL.so.1"}) {
        void* glx = loadedLibrary(name);
        const auto context = symbol<GlxGetCurrent>(glx, "glXGetCurrentContext");
        const auto display = symbol<GlxGetCurrent>(glx, "glXGetCurrentDisplay");
        const auto drawable = symbol<GlxGetCurrentDrawable>(glx, "glXGetCurrentDrawable");
        const auto extensions = symbol<GlxQueryExtensionsString>(glx, "glXQueryExtensionsString");
        const auto query = symbol<GlxQueryDrawable>(glx, "glXQueryDrawable");
        if (!(context && display && drawable && extensions && query) || context() == nullptr) {
            continue;
        }
        void* current = display();
        // The window's screen; the only one on most displays.
        if (hasExtension(extensions(current, 0), "GLX_EXT_buffer_age")) {
            age.api_ = Api::Glx;
            age.query_ = reinterpret_cast<void*>(query);
            age.display_ = current;
            age.drawable_ = drawable();
            age.source_ = "GLX_EXT_buffer_age";
        }
        return age;
    }
    return age;
}

int BufferAge::query() const {
    switch (api_) {
        case Api::Egl: {
            int value = 0;
            const auto query = reinterpret_cast<EglQuerySurface>(query_);
            // A failed query counts as age 0, the same as pixels unknown.
            return query(display_, surface_, kEglBufferAge, &value) != 0 ? value : 0;
        }
        case Api::Glx: {
            // glXQueryDrawable returns nothing to test, so the 0 set here is the answer if it
            // writes no value.
            unsigned value = 0;
            reinterpret_cast<GlxQueryDrawable>(query_)(display_, drawable_, kGlxBackBufferAge,
                                                       &value);
            return static_cast<int>(value);
        }
        case Api::None:
            break;
    }
    return 0;
}

}  // namespace platform
