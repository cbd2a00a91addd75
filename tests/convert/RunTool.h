#ifndef KUVRO_TESTS_CONVERT_RUNTOOL_H
#define KUVRO_TESTS_CONVERT_RUNTOOL_H

// Runs a program of the project as a child process, the way a user would,
// and collects what it wrote.

#include <string>
#include <vector>

struct ToolRun {
    int status = -1;   // exit status; -1 when it did not exit normally
    int signal = 0;    // the signal that ended it, if one did
    std::string out;   // standard output
    std::string err;   // standard error
    // Why the program was not run at all: no pseudo-terminal could be opened
    // (a container or chroot without /dev/pts). Empty when it ran.
    std::string notRun;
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
