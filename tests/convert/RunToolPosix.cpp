/*
 * Runs a program in a child process on POSIX and reports its exit status or signal along with what
 * it wrote to standard output and error. `launch` forks, redirects descriptors, changes folder,
 * environment and user, then calls `execv`; `waitFor` reaps the child. `StartedTool` owns a
 * capture folder and the child's pid. Its constructor opens the capture files and launches, and
 * `wait()` reaps the child and reads the files back. `runTool` either runs a `StartedTool` to its
 * end or gives the child a pseudo-terminal as standard error. `UserCanRun` and `ProgramForUser`
 * fork a child that switches user to learn whether a program is reachable, and fall back to an
 * opened copy.
 */
#include "RunTool.h"
#include "StartedTool.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Turns the file's bytes into a string unchanged, so binary output survives.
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
    for (;;) {
        // The master was opened with O_NONBLOCK, so once it is empty this returns -1 with EAGAIN
        // instead of blocking.
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // EAGAIN: nothing more; EIO: the other side is closed
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

// Forks and runs program with standard output and error on out and err
// (closed when out is -1).
pid_t launch(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
             const ToolSetup& setup, int out, int err)
{
    // The argv entries point into program and args, so both must outlive execv; execv needs the
    // final null entry.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // The parent returns the child's pid, or -1 when fork fails; only the child goes on.
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // Any failed redirect or chdir ends the child with 127, which waitFor reports as the status.
    if (err < 0 || ::dup2(err, 2) < 0 || ::chdir(cwd.c_str()) != 0)
        ::_exit(127);
    // With out at -1, descriptor 1 is closed instead, so the program starts with no standard
    // output.
    if (out >= 0 ? ::dup2(out, 1) < 0 : ::close(1) != 0)
        ::_exit(127);
    // putenv keeps pointers into setup's strings; this runs only in the child, so the test's own
    // environment is untouched.
    for (const std::string& variable : setup.environment)
        ::putenv(const_cast<char*>(variable.c_str()));
    // setgid must come before setuid, because once the user is dropped the group can no longer be
    // changed; the group id used is the user's number.
    if (setup.user != 0 && (::setgid(setup.user) != 0 || ::setuid(setup.user) != 0))
        ::_exit(127);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

void waitFor(pid_t pid, ToolRun& run)
{
    int status = 0;
    // Retries only when a signal interrupted waitpid.
    while (pid > 0 && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A normal exit fills status and a fatal signal fills signal; every other field keeps its
    // ToolRun default.
    if (WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
}

} // namespace

StartedTool::StartedTool(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                         const ToolSetup& setup)
{
    // The output target is the caller's descriptor when one is given, or -1 when closeOut is set;
    // otherwise it is capture_/stdout. O_CLOEXEC does not reach descriptor 1, because dup2 clears
    // that flag on the copy it makes.
    const int out = setup.out >= 0 || setup.closeOut
        ? setup.out
        : ::open((capture_ / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = setup.err >= 0 ? setup.err
                                   : ::open((capture_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_ = launch(program, args, cwd, setup, out, err);
    // The parent closes only the descriptors it opened itself; the caller's stay open.
    if (out >= 0 && out != setup.out)
        ::close(out);
    if (err >= 0 && err != setup.err)
        ::close(err);
}

StartedTool::~StartedTool()
{
    // Only a test that stopped early gets here with the program running.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        // Reaps the killed child, which sets pid_ to -1.
        wait();
    }
}

ToolRun StartedTool::wait()
{
    ToolRun run;
    waitFor(pid_, run);
    // Setting pid_ to -1 stops the destructor from killing a pid that has already been reaped.
    pid_ = -1;
    // The files are read only after the child has ended, so all of its output is present.
    run.out = readAll(capture_ / "stdout");
    run.err = readAll(capture_ / "stderr");
    return run;
}

ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::string& cwd, bool errOnTerminal)
{
    if (!errOnTerminal)
        return StartedTool(program, args, cwd).wait();

    // Standard error becomes a terminal so the program acts as it would on a console.
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    int slave = -1;
    if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
        slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    if (slave < 0) {
        ToolRun run;
        // errno still holds the error from whichever of the calls above failed.
        run.notRun = std::string("no pseudo-terminal: ") + std::strerror(errno);
        if (master >= 0)
            ::close(master);
        return run;
    }
    TempDir capture;
    const int out = ::open((capture / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ToolRun run;
    // A default ToolSetup adds no environment and keeps the same user.
    waitFor(launch(program, args, cwd, ToolSetup{}, out, slave), run);
    ::close(out);
    ::close(slave);
    run.out = readAll(capture / "stdout");
    run.err = drain(master);
    ::close(master);
    return run;
}

bool UserCanRun(uid_t user, const std::string& path)
{
    // The child exits with 2 when it cannot switch user, with 1 when access denies execution and
    // with 0 when it allows it; only 0 gives true.
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(user) != 0 || ::setuid(user) != 0)
            ::_exit(2);
        ::_exit(::access(path.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = -1;
    while (pid > 0 && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ProgramForUser(uid_t user, const std::string& program, const TempDir& folder, std::string& why)
{
    namespace fs = std::filesystem;
    if (UserCanRun(user, program))
        return program;
    // The copy takes the program's file name inside folder and replaces any earlier copy.
    const std::string copy = folder / fs::u8path(program).filename().u8string();
    std::error_code error;
    fs::copy_file(fs::u8path(program), fs::u8path(copy), fs::copy_options::overwrite_existing, error);
    if (error) {
        why = "cannot copy " + program + " for user " + std::to_string(user) + ": " + error.message();
        return std::string();
    }
    ::chmod(folder.path().c_str(), 0755);
    ::chmod(copy.c_str(), 0755);
    // Checked again, because folders above folder may still be closed to user.
    if (UserCanRun(user, copy))
        return copy;
    why = "user " + std::to_string(user) + " can reach neither " + program + " nor a copy in " + folder.path()
        + " (a folder above it is closed to them)";
    return std::string();
}
