#ifndef KUVRO_TESTS_CONVERT_FAILURECASES_H
#define KUVRO_TESTS_CONVERT_FAILURECASES_H

// Rows of the failure tables of kuvro-convert: the ones every system has
// are in ConvertFailureTest.cpp; FailureCasesPosix.cpp and
// FailureCasesWin32.cpp add what only one system has (FIFOs and symbolic
// links; names that differ in case or separator only).

#include <functional>
#include <string>
#include <utility>
#include <vector>

// An input that is not converted. make puts it at dir/name.
struct BadInput {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::string reason;
};

struct ClashCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<const char*> converted; // input, output pairs flattened
    const char* message;
    std::vector<std::pair<const char*, const char*>> symlinks = {}; // name, target
    std::vector<std::pair<const char*, const char*>> hardLinks = {}; // name, existing file
};

std::vector<BadInput> SystemBadInputs();
std::vector<ClashCase> SystemClashCases();

// The common rows followed by the system's own.
template <typename Case>
std::vector<Case> withSystemCases(std::vector<Case> system, std::vector<Case> common)
{
    common.insert(common.end(), system.begin(), system.end());
    return common;
}

#endif
