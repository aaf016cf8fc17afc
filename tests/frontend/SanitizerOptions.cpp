// Window tests run the system's GL driver and D-Bus client, which keep a few kB they never free
// at exit. Under AddressSanitizer those would fail every window test, so leak checking is off in
// these binaries only; the game's own code is leak-checked by the headless tests.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
