// Decoder tests that need POSIX: a sparse file mapped whole, and a limit
// on the address space.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include "DecoderFixture.h"
#include "TimCheck.h"

using namespace fixture;

namespace {

TEST(TimCheck, ImageLargerThanASigned32BitSizeIsRefused)
{
    // 32767 x 32767 16-bit pixels: the file (about 2 GiB) is mapped sparse,
    // only its header is ever read.
    const size_t length = kLargestTimLength;
    TempDir dir;
    const std::string path = writeLargestTimHeader(dir);
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(length)), 0);
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    void* map = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    ASSERT_NE(map, MAP_FAILED);
    const auto* data = static_cast<const uint8_t*>(map);
    EXPECT_EQ(CheckTim(data, length, nullptr), TIM_IMAGE_TOO_LARGE);
    EXPECT_EQ(CheckTim(data, length - 1, nullptr), TIM_TRUNCATED_PIXELS);
    ::munmap(map, length);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KUVRO_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KUVRO_UNDER_ASAN 1
#endif

#ifndef KUVRO_UNDER_ASAN
// In a child process: opens path with 10 MiB of address space to spare and
// answers 0 when the open failed and left the image as it was.
int openUnderMemoryLimit(CKuvro& decoder, const std::string& path, const Bytes& before)
{
    FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (!statm || std::fscanf(statm, "%lu", &pages) != 1)
        return 10;
    std::fclose(statm);
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (10u << 20);
    if (::setrlimit(RLIMIT_AS, &limit) != 0)
        return 11;
    return openFailsKeeping(decoder, path, before);
}

TEST_F(Decoder, RunningOutOfMemoryKeepsThePreviousImage)
{
    // A 2048 x 2048 picture needs 12 MiB more than the process may take.
    const std::string big = writeBigPicture(dir);
    ASSERT_EQ(open(kGood16), 0);
    const Bytes before = image();
    EXPECT_EXIT(std::_Exit(openUnderMemoryLimit(decoder, big, before)),
        testing::ExitedWithCode(0), "");
}
#endif

} // namespace
