#ifndef KUVRO_PLATFORM_CLASSES_H
#define KUVRO_PLATFORM_CLASSES_H

// The base shapes every component shares: objects, owned components,
// click handlers, the window message record and properties that act on
// their control when assigned.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

// The platform's exception class; the application object shows any
// exception escaping a handler and carries on.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// Memory ran out while a picture was made.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Message parameters are pointer-sized so a handle fits into WParam.
using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using BOOL = int;
constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

struct TMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};

// A window handle: the address of the form's window, opaque to callers.
struct HWND__; // NOLINT(bugprone-reserved-identifier): the Windows API's own name
using HWND = HWND__*;

// A component knows its name. The form that builds a component owns it and
// frees it with the form; the owner given at creation is only that form.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* /*AOwner*/) {}
    std::string Name;
};

// A value whose assignment and reading go through the control it belongs to.
template <class T>
class TProperty {
public:
    TProperty(std::function<T()> get, std::function<void(const T&)> set)
        : get_(std::move(get)), set_(std::move(set))
    {
    }
    TProperty(const TProperty&) = delete;
    TProperty& operator=(const TProperty&) = delete;

    TProperty& operator=(const T& value)
    {
        set_(value);
        return *this;
    }
    operator T() const { return get_(); }

private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
};

#endif
