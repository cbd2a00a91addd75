// Decoder tests that need the Windows API: a sparse file mapped whole, and
// a job that limits the memory of the process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <windows.h>
#include <winioctl.h>
#include <psapi.h>

#include "DecoderFixture.h"
#include "TimCheck.h"
#include "WidePath.h"
#include "WinHandle.h"

using namespace fixture;

namespace {

bool underWine()
{
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// In a child process: joins a job that lets the process commit only 10 MiB
// more than it has, opens path and answers 0 when the open failed and
// left the image as it was.
int openUnderMemoryLimit(CKuvro& decoder, const std::string& path, const Bytes& before)
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                sizeof counters))
        return 10;
    HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limit{};
    limit.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    limit.ProcessMemoryLimit = counters.PrivateUsage + (size_t{10} << 20);
    if (job == nullptr || !::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limit, sizeof limit)
        || !::AssignProcessToJobObject(job, ::GetCurrentProcess()))
        return 11;
    return openFailsKeeping(decoder, path, before);
}

TEST(TimCheck, ImageLargerThanASigned32BitSizeIsRefused)
{
    // 32767 x 32767 16-bit pixels: the file (about 2 GiB) is sparse and
    // mapped whole; only its header is ever read.
    const size_t length = kLargestTimLength;
    TempDir dir;
    const std::string path = writeLargestTimHeader(dir);
    std::wstring wide;
    ASSERT_TRUE(ToWidePath(path.c_str(), wide));
    FileHandle file(::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file.valid());
    DWORD unused = 0;
    ::DeviceIoControl(file.get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &unused, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(length);
    ASSERT_TRUE(::SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(::SetEndOfFile(file.get()));
    FileHandle mapping(::CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    ASSERT_TRUE(mapping.valid());
    const void* view = ::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, length);
    ASSERT_NE(view, nullptr);
    const auto* data = static_cast<const uint8_t*>(view);
    EXPECT_EQ(CheckTim(data, length, nullptr), TIM_IMAGE_TOO_LARGE);
    EXPECT_EQ(CheckTim(data, length - 1, nullptr), TIM_TRUNCATED_PIXELS);
    ::UnmapViewOfFile(view);
}

TEST_F(Decoder, RunningOutOfMemoryKeepsThePreviousImage)
{
    if (underWine())
        GTEST_SKIP() << "Wine does not enforce the memory limit of a job";
    // A 2048 x 2048 picture needs 12 MiB more than the process may take.
    const std::string big = writeBigPicture(dir);
    ASSERT_EQ(open(kGood16), 0);
    const Bytes before = image();
    EXPECT_EXIT(std::_Exit(openUnderMemoryLimit(decoder, big, before)),
        testing::ExitedWithCode(0), "");
}

} // namespace
