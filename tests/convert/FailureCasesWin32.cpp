// Failure rows of kuvro-convert that Windows has: one file under names that
// differ in case or in the separator only.

#include "FailureCases.h"

std::vector<BadInput> SystemBadInputs()
{
    return {};
}

std::vector<ClashCase> SystemClashCases()
{
    return {
        {"SameFileWithBackslash", {"x.tim", ".\\x.tim"}, {"x.tim", "x.bmp"},
         "kuvro-convert: .\\x.tim: .\\x.bmp is the output of x.tim already\n"},
        {"OutputInOtherCaseIsTheInput", {"-f", "PIC.BMP", "pic.tim"}, {},
         "kuvro-convert: PIC.BMP: PIC.bmp is one of the input files\n"
         "kuvro-convert: pic.tim: pic.bmp is one of the input files\n"},
    };
}
