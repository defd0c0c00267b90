// Built into every executable of a sanitised build: the defaults the runtime reads before any
// environment option.
//
// GCC 12's runtime intercepts __tls_get_addr to scan dynamic TLS for pointers, and takes a block
// whose start lies 16 bytes into a page for the header of a glibc older than 2.25; since 2.25 no
// such header exists, so the leak check at exit reads a made-up range and crashes ("Tracer caught
// signal 11"), deterministically for some runs (the Japanese screens loaded such a block). Thread
// stacks and static TLS are still scanned without it.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
