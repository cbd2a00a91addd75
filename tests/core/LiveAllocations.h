#ifndef KUVRO_TESTS_LIVEALLOCATIONS_H
#define KUVRO_TESTS_LIVEALLOCATIONS_H

// The blocks of the C++ allocator (new, new[]) not yet given back, counted
// by name_list_tests' own operator new and delete (LiveAllocations.cpp), so that
// a test can say how many blocks an object holds and that it returns them
// all. The operators take their memory from malloc, where a sanitizer build
// still sees every block.

#include <cstddef>

std::ptrdiff_t LiveAllocations();

#endif
