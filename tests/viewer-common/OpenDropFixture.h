#ifndef KUVRO_TESTS_VIEWER_COMMON_OPENDROPFIXTURE_H
#define KUVRO_TESTS_VIEWER_COMMON_OPENDROPFIXTURE_H

// The fixtures of the Open command and of drops, shared by the cases every
// toolkit runs and a toolkit's own.

#include <string>
#include <vector>

#include "ViewerTest.h"

class OpenCommand : public ViewerTest {
protected:
    // Ten valid entries, the first on screen.
    void startWithTen()
    {
        std::vector<std::string> names;
        for (int i = 0; i < 10; ++i)
            names.push_back(writeValid("t" + std::to_string(i) + ".tim", static_cast<int16_t>(20 + i)));
        start(names);
    }
    void open(const ModalAnswer& answer)
    {
        const auto answers = driver->answer({answer});
        choose(form->N2);
        EXPECT_EQ(answers->answered(), 1u);
        EXPECT_EQ(answers->unexpected(), 0);
    }
};

class Drops : public ViewerTest {
protected:
    void drop(const std::vector<std::string>& paths) { driver->drop(paths); }
};

#endif
