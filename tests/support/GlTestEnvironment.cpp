// Linked into every suite that draws: an offscreen GL ES context on Mesa's
// software rasteriser, so the suites need no display, set before any test
// runs (an explicit setting in the environment wins).

#include <cstdlib>

namespace {

const bool kEnvironmentSet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    return true;
}();

}  // namespace

#if defined(ROKKA_SANITIZED)
// The GL driver keeps allocations until exit that no code of ours owns, so the
// leak check is off in these suites; memory errors are still caught.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif
