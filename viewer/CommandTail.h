#ifndef KUVRO_VIEWER_COMMANDTAIL_H
#define KUVRO_VIEWER_COMMANDTAIL_H

// The file names given to the program: the process arguments after the
// program's own name, each one name, already split by the shell.

struct TCommandTail {
    int Count = 0;
    char* const* Names = nullptr;
};

extern TCommandTail CommandTail;

#endif
