// The sanitizer's options for this test program, which runs a JVM (see JvmForTests.h).
#include "JvmForTests.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return GLINTPOP_JVM_ASAN_OPTIONS; }
#endif
