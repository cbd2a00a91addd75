#include "WriteCleanupPosix.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// One per temporary file that may keep its name outside a section: as
// many as the converter has workers at most.
constexpr int kSlots = 1024;
constexpr size_t kNameSize = 32;

struct Slot {
    std::atomic<bool> used{false};
    int folderFd = -1;
    char name[kNameSize] = {};
};

Slot gSlots[kSlots];
std::atomic<int> gOpenSections{0};
std::atomic<bool> gEnding{false};
std::once_flag gInstalled;

void removeTemporariesAndEnd(int signal)
{
    gEnding.store(true);
    // Sections are a link and a rename long, and their threads do not take
    // these signals: wait for them to close, so every name is known.
    while (gOpenSections.load() != 0) {
    }
    for (Slot& slot : gSlots) {
        if (slot.used.load())
            ::unlinkat(slot.folderFd, slot.name, 0);
    }
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    // Delivered with the default action as soon as this handler returns.
    ::raise(signal);
}

void install()
{
    struct sigaction ours {};
    ours.sa_handler = removeTemporariesAndEnd;
    ::sigemptyset(&ours.sa_mask);
    for (int s : kSignals)
        ::sigaddset(&ours.sa_mask, s);
    for (int s : kSignals) {
        struct sigaction current {};
        if (::sigaction(s, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO)
            && current.sa_handler == SIG_DFL)
            ::sigaction(s, &ours, nullptr);
    }
}

sigset_t blockedSignals()
{
    sigset_t set;
    ::sigemptyset(&set);
    for (int s : kSignals)
        ::sigaddset(&set, s);
    return set;
}

} // namespace

NamedSection::NamedSection()
{
    std::call_once(gInstalled, install);
    const sigset_t block = blockedSignals();
    ::pthread_sigmask(SIG_BLOCK, &block, &oldMask_);
    gOpenSections.fetch_add(1);
    if (gEnding.load()) {
        // A handler is cleaning up on another thread: let it finish, and
        // never unblock here, as this thread's names would escape it.
        gOpenSections.fetch_sub(1);
        for (;;)
            ::pause();
    }
}

NamedSection::~NamedSection()
{
    gOpenSections.fetch_sub(1);
    ::pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
}

int NamedSection::remember(int folderFd, const char* name)
{
    if (std::strlen(name) >= kNameSize)
        return -1;
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (gSlots[i].used.load(std::memory_order_relaxed)
            || !gSlots[i].used.compare_exchange_strong(expected, true))
            continue;
        // The handler reads slots only while no section is open, so the
        // fields filled here after claiming the slot are never seen half.
        gSlots[i].folderFd = folderFd;
        std::strcpy(gSlots[i].name, name);
        return i;
    }
    return -1;
}

void NamedSection::forget(int slot)
{
    if (slot >= 0 && slot < kSlots)
        gSlots[slot].used.store(false);
}
