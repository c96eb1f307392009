// Races ThreadSanitizer reports inside libraries built without it, whose
// synchronisation it cannot follow; what happens inside them is not ours to
// judge. Linked into every suite.
// - Mesa's software rasteriser hands work to its own threads.
// - The system's HTTP library synchronises its server's worker threads, and
//   their own buffers (every frame of both accesses inside the library) are
//   then reported as raced.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() {
    return "race:swrast_dri.so\n"
           "race:libcpp-httplib.so\n";
}
#endif
