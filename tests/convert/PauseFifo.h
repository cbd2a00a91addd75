#ifndef KUVRO_TESTS_CONVERT_PAUSEFIFO_H
#define KUVRO_TESTS_CONVERT_PAUSEFIFO_H

// The test's end of the pauses of the paused kuvro-convert (PausedConvert):
// the n-th pause of a run opens the FIFO "pause-n" in a folder of FIFOs
// and waits there for a byte.

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"

class PauseFifo {
public:
    // FIFOs for the first count pauses; later ones do not stop.
    explicit PauseFifo(int count = 1) : fds_(static_cast<size_t>(count) + 1, -1)
    {
        for (int n = 1; n <= count; ++n)
            ::mkfifo(path(n).c_str(), 0600);
    }
    ~PauseFifo()
    {
        for (int fd : fds_) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    PauseFifo(const PauseFifo&) = delete;
    PauseFifo& operator=(const PauseFifo&) = delete;

    // For ToolSetup::environment.
    std::string variable() const { return "KUVRO_PAUSE_DIR=" + folder_.path(); }

    // Waits until the program with this pid stands at its n-th pause; false
    // when it ended, or did not come there within a minute.
    bool reached(pid_t pid, int n = 1)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < end) {
            // Opening without blocking succeeds once the program has the
            // other end open, that is when it stands at the pause.
            fds_[n] = ::open(path(n).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fds_[n] >= 0)
                return true;
            if (errno != ENXIO || ended(pid))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Lets the program go on past its n-th pause.
    void release(int n = 1)
    {
        const char go = 'g';
        (void)::write(fds_[n], &go, 1);
        ::close(fds_[n]);
        fds_[n] = -1;
    }

private:
    std::string path(int n) const { return folder_ / ("pause-" + std::to_string(n)); }

    // Whether the program ended, leaving it to be waited for.
    static bool ended(pid_t pid)
    {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
    }

    TempDir folder_;
    std::vector<int> fds_;
};

#endif
