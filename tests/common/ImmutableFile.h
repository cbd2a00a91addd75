#ifndef KUVRO_TESTS_IMMUTABLEFILE_H
#define KUVRO_TESTS_IMMUTABLEFILE_H

// Makes a file that even root cannot change (chattr +i), for as long as
// the object lives.

#include <cstdlib>
#include <string>

class ImmutableFile {
public:
    explicit ImmutableFile(std::string path) : path_(std::move(path))
    {
        ok_ = std::system(("chattr +i '" + path_ + "' 2>/dev/null").c_str()) == 0;
    }
    ~ImmutableFile()
    {
        if (ok_)
            std::system(("chattr -i '" + path_ + "'").c_str());
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    bool ok() const { return ok_; }

private:
    std::string path_;
    bool ok_ = false;
};

#endif
