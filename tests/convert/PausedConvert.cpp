// kuvro-convert for the tests: the same program, but when KUVRO_PAUSE_DIR
// names a folder, the n-th BMP of the run (counted as workers come to
// place them) waits before it is placed: the worker opens the FIFO
// "pause-n" there, if the test made one, and goes on once the test has
// written a byte to it. The test knows the moment has come and acts in it
// as another program could (races and signals made deterministic).

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include "ConvertMain.h"
#include "PlacementHook.h"

void BeforePlacing(const std::string&)
{
    static std::atomic<int> placed{0};
    const int n = ++placed;
    const char* folder = std::getenv("KUVRO_PAUSE_DIR");
    if (folder == nullptr)
        return;
    const std::string fifo = std::string(folder) + "/pause-" + std::to_string(n);
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    char go;
    while (::read(fd, &go, 1) < 0 && errno == EINTR) {
    }
    ::close(fd);
}

int main(int argc, char** argv)
{
    return RunKuvroConvert(argc, argv);
}
