// The leak checker cannot read the thread-local blocks that glibc has not yet given to a library
// loaded at run time, and crashes while it tries; these tests load plug-ins that the imports
// reach only late. Leaks are still looked for everywhere else.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
}
