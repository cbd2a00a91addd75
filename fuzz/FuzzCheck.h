#ifndef KUVRO_FUZZ_FUZZCHECK_H
#define KUVRO_FUZZ_FUZZCHECK_H

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer with the failed condition when it does not hold, in
// every build (assert would vanish with NDEBUG).
#define FUZZ_CHECK(condition)                                                       \
    do {                                                                            \
        if (!(condition)) {                                                         \
            std::fprintf(stderr, "fuzz: check failed: %s (%s line %d)\n",          \
                         #condition, __FILE__, __LINE__);                           \
            std::abort();                                                           \
        }                                                                           \
    } while (0)

#endif
