// Preloaded into the program by the sanitizer build's display tests: libraries are never
// unloaded, so that LeakSanitizer, which checks at exit, still sees the memory that a system
// library's globals point to (Mesa's software driver, unloaded by EGL at exit, left a block
// whose only pointer was gone with it) and names the library of a real leak.
extern "C" int dlclose(void*) {
    return 0;
}
