#ifndef KUVRO_TESTS_PATHCASES_H
#define KUVRO_TESTS_PATHCASES_H

// The path helper tables: rows that hold on every system live in
// PathHelpersTest.cpp, rows for the separators of one system in
// PathHelpersPosixTest.cpp or PathHelpersWin32Test.cpp.

#include <gtest/gtest.h>

#include "CaseName.h"

struct BaseNameCase {
    const char* name;
    const char* path;
    const char* base;
};

class ExtractBaseNameTest : public testing::TestWithParam<BaseNameCase> {};

struct StripCase {
    const char* name;
    const char* path;
    const char* stripped;
};

class StripExtensionTest : public testing::TestWithParam<StripCase> {};

#endif
