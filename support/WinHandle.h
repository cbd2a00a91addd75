#ifndef KUVRO_SUPPORT_WINHANDLE_H
#define KUVRO_SUPPORT_WINHANDLE_H

// Windows only: the owner of the system's handles (files, searches, and in
// the viewer's backend windows, menus and GDI objects), so that no road
// leaks one: each handle has exactly one owner, which gives it back on every
// road out.

#include <windows.h>

#include <utility>

// A handle of type Handle, given back with Release when the owner ends or
// takes another. Both "no handle" values of the API, nullptr and the
// all-ones value (INVALID_HANDLE_VALUE, HGDI_ERROR), hold none.
template <class Handle, class Release>
class Owned {
public:
    Owned() = default;
    explicit Owned(Handle handle) : handle_(handle) {}
    ~Owned() { reset(); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Owned(Owned&& other) noexcept : handle_(other.release()) {}
    Owned& operator=(Owned&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }

    bool valid() const { return holds(handle_); }
    explicit operator bool() const { return valid(); }
    Handle get() const { return handle_; }
    // Gives up ownership, as when the system takes the handle over.
    Handle release() { return std::exchange(handle_, nullptr); }
    void reset(Handle handle = nullptr)
    {
        const Handle old = std::exchange(handle_, handle);
        if (holds(old))
            Release()(old);
    }

private:
    static bool holds(Handle handle)
    {
        return handle != nullptr && handle != reinterpret_cast<Handle>(INVALID_HANDLE_VALUE);
    }

    Handle handle_ = nullptr;
};

struct CloseKernelHandle {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
struct CloseFind {
    void operator()(HANDLE handle) const { FindClose(handle); }
};

// CreateFileW, CreateFileMappingW, processes, threads, pipes.
using FileHandle = Owned<HANDLE, CloseKernelHandle>;
// FindFirstFileW.
using FindHandle = Owned<HANDLE, CloseFind>;

#endif
