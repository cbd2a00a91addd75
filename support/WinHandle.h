#ifndef KUVRO_SUPPORT_WINHANDLE_H
#define KUVRO_SUPPORT_WINHANDLE_H

// Windows only: owners of kernel handles, so that no road leaks one.

#include <windows.h>

template <BOOL(WINAPI* Close)(HANDLE)>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }

    // Both "no handle" values of the API count as none.
    bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    HANDLE release()
    {
        HANDLE handle = handle_;
        handle_ = nullptr;
        return handle;
    }
    void reset(HANDLE handle = nullptr)
    {
        if (valid())
            Close(handle_);
        handle_ = handle;
    }

private:
    HANDLE handle_ = nullptr;
};

// CreateFileW, CreateFileMappingW, processes, threads, pipes.
using FileHandle = UniqueHandle<CloseHandle>;
// FindFirstFileW.
using FindHandle = UniqueHandle<FindClose>;

#endif
