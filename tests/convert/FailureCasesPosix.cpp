// Failure rows of kuvro-convert that need POSIX: a FIFO as input, and
// symbolic links between outputs, inputs and folders.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "FailureCases.h"

// The make lambda creates a FIFO at the given path; when mkfifo does not return 0, ASSERT_EQ ends
// only the lambda and marks the test failed.
std::vector<BadInput> SystemBadInputs()
{
    return {
        {"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "cannot be read"},
    };
}

// The last pair list of a row holds symbolic links made before the run: here pointing to . makes
// here/x.bmp the same file as x.bmp. In the dangling case x.bmp points to y.bmp, which x.tim's
// conversion creates, so y.tim's own output is already taken.
std::vector<ClashCase> SystemClashCases()
{
    return {
        {"OutputIsALinkToTheInput", {"-f", "x.tim"}, {},
         "kuvro-convert: x.tim: x.bmp is one of the input files\n", {{"x.bmp", "x.tim"}}},
        {"OutputIsALinkToTheInputNoForce", {"x.tim"}, {},
         "kuvro-convert: x.tim: x.bmp is one of the input files\n", {{"x.bmp", "x.tim"}}},
        {"OutputIsALinkToAnotherInput", {"-f", "x.tim", "x.tam"}, {},
         "kuvro-convert: x.tim: x.bmp is one of the input files\n"
         "kuvro-convert: x.tam: x.bmp is one of the input files\n", {{"x.bmp", "x.tam"}}},
        {"OutputFolderIsALinkHoldingAnInput", {"-f", "-o", "here", "pic.tim", "pic.bmp"}, {},
         "kuvro-convert: pic.tim: here/pic.bmp is one of the input files\n"
         "kuvro-convert: pic.bmp: here/pic.bmp is one of the input files\n", {{"here", "."}}},
        {"OutputUnderTwoSpellings", {"-j", "2", "x.tim", "here/x.TIM"}, {"x.tim", "x.bmp"},
         "kuvro-convert: here/x.TIM: here/x.bmp is the output of x.tim already\n", {{"here", "."}}},
        {"OutputDanglingLinkToAnotherOutput", {"-f", "x.tim", "y.tim"}, {"x.tim", "y.bmp"},
         "kuvro-convert: y.tim: y.bmp is the output of x.tim already\n", {{"x.bmp", "y.bmp"}, {"y.tim", "x.tam"}}},
    };
}
