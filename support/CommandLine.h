#ifndef KUVRO_SUPPORT_COMMANDLINE_H
#define KUVRO_SUPPORT_COMMANDLINE_H

// The command line as UTF-8 strings, argv[0] first: one file per system
// (CommandLinePosix.cpp, CommandLineWin32.cpp). POSIX hands them over as
// they are; on Windows they come from the UTF-16 command line, split as
// the C runtime splits it, so names in any script work on any locale.

#include <string>
#include <vector>

class CommandLine {
public:
    CommandLine(int argc, char** argv);
    int argc() const { return static_cast<int>(pointers_.size()) - 1; }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_; // into words_, then nullptr
};

#endif
