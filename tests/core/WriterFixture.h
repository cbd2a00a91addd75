#ifndef KUVRO_TESTS_WRITERFIXTURE_H
#define KUVRO_TESTS_WRITERFIXTURE_H

// What the tests of WriteFileSafely share: old and new bytes, a look at a
// file's status and attributes, children that run as another user and a
// scratch folder they can reach from any clone, and the two roads to a temporary file: unnamed (O_TMPFILE) and named (file
// systems without unnamed files), on which each case runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "FileWriter.h"
#include "TempDir.h"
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

// Whether the user nobody can reach path: every folder above it open to
// them (access() after setuid).
inline bool nobodyCanReach(const std::string& path)
{
    const int status = asNobody([&] { return ::access(path.c_str(), X_OK) == 0 ? 0 : 1; });
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder to make scratch folders in that the user nobody can reach: the
// temporary folder, or /tmp or /var/tmp when a folder above that one is
// closed to others (TMPDIR in a home folder, say). Empty when there is none.
inline std::string placeNobodyReaches()
{
    const std::string places[] = {std::filesystem::temp_directory_path().u8string(), "/tmp", "/var/tmp"};
    for (const std::string& place : places)
        if (nobodyCanReach(place))
            return place;
    return std::string();
}

// A scratch folder that the user nobody can reach when there is a place for
// one; reachable() says whether they can, why() why not.
class NobodysTempDir : public TempDir {
public:
    NobodysTempDir() : NobodysTempDir(placeNobodyReaches()) {}
    bool reachable() const { return !place_.empty(); }
    std::string why() const
    {
        return "the user nobody can reach none of " + std::filesystem::temp_directory_path().u8string()
            + ", /tmp and /var/tmp";
    }

private:
    explicit NobodysTempDir(const std::string& place)
        : TempDir(place.empty() ? std::filesystem::temp_directory_path() : std::filesystem::u8path(place)),
          place_(place)
    {
    }
    std::string place_;
};

inline const Bytes kOld = {'o', 'l', 'd'};
inline const Bytes kNew = {'B', 'M', 'n', 'e', 'w', 0, 1, 2};

inline int32_t writeNew(const std::string& path, WriteMode mode, std::error_code& reason)
{
    return WriteFileSafely(path.c_str(), kNew.data(), kNew.size(), mode, reason);
}

enum class Road { UNNAMED, NAMED };

struct RoadCase {
    const char* name;
    Road road;
};

inline const RoadCase kRoadCases[] = {{"Unnamed", Road::UNNAMED}, {"Named", Road::NAMED}};

inline const auto kRoads = testing::ValuesIn(kRoadCases);

// One case of a table taken on one road, named after both: "HardLinkedFileUnnamed".
template <class Case>
struct OnRoadCase {
    std::string name;
    Case c;
    Road road;
};

// Every case of a table on each road.
template <class Case, size_t N>
std::vector<OnRoadCase<Case>> onEachRoad(const Case (&cases)[N])
{
    std::vector<OnRoadCase<Case>> all;
    for (const Case& c : cases)
        for (const RoadCase& road : kRoadCases)
            all.push_back({std::string(c.name) + road.name, c, road.road});
    return all;
}

// Chooses the road to the temporary file for one test.
class OnRoad {
public:
    explicit OnRoad(Road road) { AllowUnnamedTemporaries(road == Road::UNNAMED); }
    ~OnRoad() { AllowUnnamedTemporaries(true); }
};

#endif
