/*
 * Keeps the POSIX argv pointers as given, followed by a terminating nullptr.
 */
#include "CommandLine.h"

CommandLine::CommandLine(int argc, char** argv)
{
    pointers_.assign(argv, argv + argc);
    pointers_.push_back(nullptr);
}
