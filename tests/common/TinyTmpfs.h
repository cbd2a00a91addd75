#ifndef KUVRO_TESTS_TINYTMPFS_H
#define KUVRO_TESTS_TINYTMPFS_H

// A small tmpfs mounted at a folder for as long as the object lives: a
// disk that fills up after a few pages, or a read-only file system. Needs
// the privilege to mount; without it, error() says why, for GTEST_SKIP.

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/mount.h>
#include <sys/stat.h>

class TinyTmpfs {
public:
    TinyTmpfs(std::string where, const char* options, unsigned long flags = 0) : where_(std::move(where))
    {
        ::mkdir(where_.c_str(), 0755);
        if (::mount("tmpfs", where_.c_str(), "tmpfs", flags, options) == 0)
            mounted_ = true;
        else
            error_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    }
    ~TinyTmpfs()
    {
        if (mounted_)
            ::umount2(where_.c_str(), MNT_DETACH);
    }
    TinyTmpfs(const TinyTmpfs&) = delete;
    TinyTmpfs& operator=(const TinyTmpfs&) = delete;

    bool ok() const { return mounted_; }
    const std::string& error() const { return error_; }
    const std::string& path() const { return where_; }

private:
    std::string where_;
    bool mounted_ = false;
    std::string error_;
};

#endif
