/*
 * Runs a program in a forked child whose standard output, and standard error unless a
 * pseudo-terminal is asked for, go to files in a temporary folder; the parent waits, then reads
 * the files into a ToolRun. With errOnTerminal the child's standard error is a pseudo-terminal
 * slave, and the parent drains the non-blocking master after the child has exited. status is set
 * only on a normal exit.
 */
#include "RunTool.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"

namespace {

std::string readAll(const std::string& path)
{
    const std::vector<uint8_t> bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Everything left in the master side of a pseudo-terminal.
std::string drain(int master)
{
    std::string text;
    char buffer[4096];
    // The master is non-blocking and the child has already exited, so the loop stops at the first
    // empty read instead of waiting.
    for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // EAGAIN: nothing more; EIO: the other side is closed
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

} // namespace

ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::string& cwd, bool errOnTerminal)
{
    TempDir capture;
    const std::string outPath = capture / "stdout";
    const std::string errPath = capture / "stderr";

    int master = -1;
    int slave = -1;
    // The terminal is opened before fork so the child inherits the slave; if any step fails,
    // notRun says why and nothing starts.
    if (errOnTerminal) {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
        if (slave < 0) {
            ToolRun run;
            run.notRun = std::string("no pseudo-terminal: ") + std::strerror(errno);
            if (master >= 0)
                ::close(master);
            return run;
        }
    }

    // argv is built before fork, so the child only opens, redirects, changes folder and execs; a
    // failure there exits with 127, like the program itself returning 127.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = errOnTerminal ? slave : ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(cwd.c_str()) != 0)
            ::_exit(127);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ToolRun run;
    int status = 0;
    // The parent drops its slave copy so that only the child holds it.
    if (slave >= 0)
        ::close(slave);
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    run.out = readAll(outPath);
    if (errOnTerminal) {
        run.err = drain(master);
        ::close(master);
    } else {
        run.err = readAll(errPath);
    }
    return run;
}
