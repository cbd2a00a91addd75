#ifndef KUVRO_TESTS_TEMPDIR_H
#define KUVRO_TESTS_TEMPDIR_H

// A scratch folder that removes itself, and whole-file read and write for
// the tests.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Paths in the tests are UTF-8 strings, as in the program; std::filesystem
// takes them through u8path so that Windows sees the same names.
class TempDir {
public:
    TempDir() : TempDir(std::filesystem::temp_directory_path()) {}
    // A scratch folder in the folder base.
    explicit TempDir(const std::filesystem::path& base)
    {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            char name[32];
            std::snprintf(name, sizeof name, "kuvro-test-%08x", static_cast<unsigned>(random()));
            std::error_code error;
            if (std::filesystem::create_directory(base / name, error)) {
                path_ = (base / name).u8string();
                return;
            }
        }
        std::abort();
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::u8path(path_), ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in folder dir, sorted.
inline std::vector<std::string> entriesOf(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::u8path(dir)))
        names.push_back(e.path().filename().u8string());
    std::sort(names.begin(), names.end());
    return names;
}

#endif
