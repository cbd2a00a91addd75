#ifndef KUVRO_TESTS_WRITERFIXTURE_H
#define KUVRO_TESTS_WRITERFIXTURE_H

// What the tests of WriteFileSafely share: old and new bytes, a look at a
// file's status and attributes, children that run as another user, and
// the two roads to a temporary file: unnamed (O_TMPFILE) and named (file
// systems without unnamed files), on which each case runs.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "FileWriter.h"
#include "TemporaryFilePosix.h"

using Bytes = std::vector<uint8_t>;

inline constexpr uid_t kNobody = 65534;

inline struct stat statOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

inline std::string attribute(const std::string& path, const char* name)
{
    char value[512];
    const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? std::string("(none)") : std::string(value, static_cast<size_t>(n));
}

// Runs body in a child process and returns its wait status.
inline int inChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = -1;
    ::waitpid(pid, &status, 0);
    return status;
}

// Runs body in a child process as the user nobody: root may write
// anything, nobody meets the limits of ownership and permissions.
inline int asNobody(const std::function<int()>& body)
{
    return inChild([&] {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            return 125;
        return body();
    });
}

inline const Bytes kOld = {'o', 'l', 'd'};
inline const Bytes kNew = {'B', 'M', 'n', 'e', 'w', 0, 1, 2};

inline int32_t writeNew(const std::string& path, WriteMode mode, std::error_code& reason)
{
    return WriteFileSafely(path.c_str(), kNew.data(), kNew.size(), mode, reason);
}

enum class Road { UNNAMED, NAMED };

inline std::string roadName(Road road)
{
    return road == Road::UNNAMED ? "Unnamed" : "Named";
}

inline std::ostream& operator<<(std::ostream& os, Road road)
{
    return os << roadName(road);
}

inline const auto kRoads = testing::Values(Road::UNNAMED, Road::NAMED);

// Chooses the road to the temporary file for one test.
class OnRoad {
public:
    explicit OnRoad(Road road) { AllowUnnamedTemporaries(road == Road::UNNAMED); }
    ~OnRoad() { AllowUnnamedTemporaries(true); }
};

#endif
