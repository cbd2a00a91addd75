#ifndef KUVRO_TESTS_PATHCASES_H
#define KUVRO_TESTS_PATHCASES_H

// The path helper tables: rows that hold on every system live in
// PathHelpersTest.cpp, rows for the separators of one system in
// PathHelpersPosixTest.cpp or PathHelpersWin32Test.cpp.

#include <gtest/gtest.h>

#include <ostream>

struct BaseNameCase {
    const char* path;
    const char* base;
};

inline std::ostream& operator<<(std::ostream& os, const BaseNameCase& c)
{
    return os << '"' << c.path << '"';
}

class ExtractBaseNameTest : public testing::TestWithParam<BaseNameCase> {};

struct StripCase {
    const char* path;
    const char* stripped;
};

inline std::ostream& operator<<(std::ostream& os, const StripCase& c)
{
    return os << '"' << c.path << '"';
}

class StripExtensionTest : public testing::TestWithParam<StripCase> {};

#endif
