// Under AddressSanitizer, LeakSanitizer's own tracer crashes as this program exits (libsanitizer 12
// meets a bogus dynamic TLS range once the image plugins are loaded), failing tests that passed.
// AddressSanitizer and UBSan still watch every test here; only the leak check at exit is off, and
// only in this program.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
#endif
