#ifndef KUVRO_TESTS_CONVERT_RUNTOOL_H
#define KUVRO_TESTS_CONVERT_RUNTOOL_H

// Runs a program of the project as a child process, the way a user would,
// and collects what it wrote.

#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

#include "TempDir.h"

struct ToolRun {
    int status = -1;   // exit status; -1 when it did not exit normally
    int signal = 0;    // the signal that ended it, if one did
    std::string out;   // standard output
    std::string err;   // standard error
    // Why the program was not run at all: no pseudo-terminal could be opened
    // (a container or chroot without /dev/pts). Empty when it ran.
    std::string notRun;
};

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

// Runs program with args in folder cwd. Standard output and error go to
// files, or standard error to a pseudo-terminal when errOnTerminal is set;
// without a pseudo-terminal the program is not run and notRun says why.
ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::string& cwd, bool errOnTerminal = false);

// kuvro-convert with args, run in cwd.
inline ToolRun runConvert(const std::vector<std::string>& args, const std::string& cwd)
{
    return runTool(KUVRO_CONVERT, args, cwd);
}

#endif
