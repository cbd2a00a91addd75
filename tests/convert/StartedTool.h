#ifndef KUVRO_TESTS_CONVERT_STARTEDTOOL_H
#define KUVRO_TESTS_CONVERT_STARTEDTOOL_H

// POSIX only: a program of the project started as another user, with
// chosen descriptors, or in the background to act on while it runs; a copy
// of a program that another user can reach.

#include <string>
#include <vector>

#include <sys/types.h>

#include "RunTool.h"
#include "TempDir.h"

// How to start a program; by default its standard output and error go to
// files that ToolRun reports.
struct ToolSetup {
    std::vector<std::string> environment; // NAME=value, added to the test's own
    uid_t user = 0;                       // another user to run as, when not 0
    int out = -1;                         // a descriptor for standard output instead
    int err = -1;                         // a descriptor for standard error instead
    bool closeOut = false;                // start with standard output closed
};

// A program started in the background, to act on while it runs.
class StartedTool {
public:
    StartedTool(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                const ToolSetup& setup = {});
    // Ends the program if wait() was not called.
    ~StartedTool();
    StartedTool(const StartedTool&) = delete;
    StartedTool& operator=(const StartedTool&) = delete;

    pid_t pid() const { return pid_; }
    // Waits for the end and collects what the program wrote.
    ToolRun wait();

private:
    TempDir capture_;
    pid_t pid_ = -1;
};

// Whether user may run the program at path: every folder above it open to
// them and the file executable by them (asked of access() after setuid).
bool UserCanRun(uid_t user, const std::string& path);

// The program as user may run it: program itself when they can, else a copy
// in folder, opened to all (a clone under /root, say, is closed to other
// users). Empty when user cannot run the copy either; why then says so.
std::string ProgramForUser(uid_t user, const std::string& program, const TempDir& folder, std::string& why);

#endif
