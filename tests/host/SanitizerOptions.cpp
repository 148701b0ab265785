// The sanitizer runtime of this toolchain (GCC 12 on glibc 2.36) now and
// then misreads the dynamic TLS of a dlopen'ed library with thread_local
// data, such as the plug-in, while it stops the threads for the leak check
// at exit, and crashes. The check does not need those blocks: thread_local
// objects are destroyed before it runs. Programs started by the tests get
// the same option (SubhostRun.h).
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
