#ifndef KUVRO_SUPPORT_WRITECLEANUPPOSIX_H
#define KUVRO_SUPPORT_WRITECLEANUPPOSIX_H

// Keeps named temporary files from outliving the process on SIGINT,
// SIGTERM, SIGHUP and SIGPIPE.
//
// A temporary file gets a name only inside a NamedSection, and keeps it
// past the section only while it is remembered. A section blocks the four
// signals in its own thread; the handler, run by another thread, first
// waits until no section is open, then removes every remembered name and
// ends the process with the signal's usual status. A section begun after
// the signal arrived never runs: its thread waits for the end.
//
// The handler is installed on first use, for each signal whose action is
// still the default one; a program's own handlers stay as they are.

#include <signal.h>

class NamedSection {
public:
    NamedSection();
    ~NamedSection();
    NamedSection(const NamedSection&) = delete;
    NamedSection& operator=(const NamedSection&) = delete;

    // Inside a section: records name in the folder open as folderFd (which
    // must stay open until forget) for removal by the handler. Returns the
    // slot to forget, or -1 when every slot is taken.
    int remember(int folderFd, const char* name);
    // Inside a section, once the name is gone or belongs to the target.
    void forget(int slot);

private:
    sigset_t oldMask_;
};

#endif
