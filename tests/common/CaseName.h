#ifndef KUVRO_TESTS_COMMON_CASENAME_H
#define KUVRO_TESTS_COMMON_CASENAME_H

// Names each case of a parameterised table after its `name` member, so that
// a failure reads "Kinds/DecoderSizes.Header/w3h4_4bit" rather than "/2":
//
//   INSTANTIATE_TEST_SUITE_P(Kinds, DecoderSizes, testing::ValuesIn(kCases), CaseName());
//
// `name` may be a const char* or a std::string. Characters that GoogleTest
// does not take in a test's name become '_'.

#include <gtest/gtest.h>

#include <string>

struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        std::string name(info.param.name);
        for (char& c : name) {
            const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            if (!allowed)
                c = '_';
        }
        return name;
    }
};

#endif
