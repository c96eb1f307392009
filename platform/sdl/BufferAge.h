#pragma once

namespace platform {

// The age of the window's back buffer as the GL driver reports it
// (EGL_EXT_buffer_age or GLX_EXT_buffer_age): 1 when the buffer drawn next
// holds the frame presented last, n when it holds the frame presented n - 1
// swaps before that one, 0 when its pixels are unknown. Found on the driver
// SDL already loaded, for the context current when find() runs; nothing is
// linked for it.
class BufferAge {
public:
    // The query of the current context's window surface; none when its
    // driver does not report ages.
    static BufferAge find();

    bool isReported() const { return api_ != Api::None; }
    // "EGL_EXT_buffer_age", "GLX_EXT_buffer_age" or "".
    const char* getSource() const { return source_; }
    // The age of the buffer drawn next (after a swap); 0 when not reported.
    int query() const;

private:
    enum class Api { None, Egl, Glx };
    Api api_ = Api::None;
    // eglQuerySurface or glXQueryDrawable.
    void* query_ = nullptr;
    void* display_ = nullptr;
    // An EGLSurface, or a GLXDrawable (an X id).
    void* surface_ = nullptr;
    unsigned long drawable_ = 0;
    const char* source_ = "";
};

}  // namespace platform
