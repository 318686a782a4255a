// Under the address sanitizer a program that runs a JVM needs these options: the JVM catches
// SIGSEGV on purpose (null checks, safepoints) and its heap is its own, so the sanitizer leaves
// segmentation faults to it and does not report the JVM's allocations as leaks.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define GLINTPOP_JVM_ASAN_OPTIONS "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"
#else
#define GLINTPOP_JVM_ASAN_OPTIONS ""
#endif
