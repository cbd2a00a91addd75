#ifndef KUVRO_CONVERT_CONSOLE_H
#define KUVRO_CONVERT_CONSOLE_H

// Where kuvro-convert meets the terminal: one file per system
// (ConsolePosix.cpp, ConsoleWin32.cpp). Text is UTF-8 inside.

#include <string>
#include <system_error>

// The standard streams, by their POSIX numbers on every system.
enum StandardStream : int {
    STANDARD_OUTPUT = 1,
    STANDARD_ERROR = 2,
};

// Whether stream shows on a terminal (a Windows console), so that a
// progress line that rewrites itself can be shown there. On Windows this
// also switches the console to reading "\r\033[K" as "clear the line".
bool IsTerminal(StandardStream stream);

// Writes all of text to stream in as few calls as the system allows (one
// for any line of ordinary length). Returns the system's reason when not
// all of it could be written. A Windows console gets the text as UTF-16,
// so names show right whatever its code page.
std::error_code WriteText(StandardStream stream, const std::string& text);

#endif
