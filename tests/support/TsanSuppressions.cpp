// Races ThreadSanitizer reports between threads of a library built without
// it: the system's HTTP library synchronises its server's worker threads in
// code the sanitizer cannot follow, and it then reports their own buffers
// (every frame of both accesses inside the library) as raced.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\n";
}
#endif
