#ifndef KUVRO_PLATFORM_WIN32_HANDLES_H
#define KUVRO_PLATFORM_WIN32_HANDLES_H

// Owners of the window system's handles (Owned, from support/WinHandle.h),
// and scopes that give back what they took when they end.

#include "Win32.h"
#include "WinHandle.h"

struct ReleaseGdiObject {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct ReleaseImageList {
    void operator()(HIMAGELIST list) const { ImageList_Destroy(list); }
};
struct ReleaseMenu {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
struct ReleaseWindow {
    void operator()(HWND window) const { DestroyWindow(window); }
};
struct ReleaseMemoryDC {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct ReleaseGlobal {
    void operator()(HGLOBAL memory) const { GlobalFree(memory); }
};
struct ReleaseHook {
    void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
};
struct ReleaseIcon {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};

using FontHandle = Owned<HFONT, ReleaseGdiObject>;
using BitmapHandle = Owned<HBITMAP, ReleaseGdiObject>;
using ImageListHandle = Owned<HIMAGELIST, ReleaseImageList>;
// A menu not (or no longer) attached to a window; a window destroys its own.
using MenuHandle = Owned<HMENU, ReleaseMenu>;
using WindowHandle = Owned<HWND, ReleaseWindow>;
using MemoryDC = Owned<HDC, ReleaseMemoryDC>;
using GlobalMemory = Owned<HGLOBAL, ReleaseGlobal>;
using HookHandle = Owned<HHOOK, ReleaseHook>;
using IconHandle = Owned<HICON, ReleaseIcon>;

// The device context of a window's client area, for the time of a scope.
class ClientDC {
public:
    explicit ClientDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~ClientDC()
    {
        if (dc_ != nullptr)
            ReleaseDC(window_, dc_);
    }
    ClientDC(const ClientDC&) = delete;
    ClientDC& operator=(const ClientDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint and EndPaint around the painting of one WM_PAINT.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
    ~PaintScope() { EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC dc() const { return dc_; }
    const RECT& area() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// An object selected into a device context until the scope ends, when the
// one it replaced goes back.
class SelectScope {
public:
    SelectScope(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectScope()
    {
        if (previous_ != nullptr && previous_ != HGDI_ERROR)
            SelectObject(dc_, previous_);
    }
    SelectScope(const SelectScope&) = delete;
    SelectScope& operator=(const SelectScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Movable memory locked at a stable address for the time of a scope.
template <class T>
class GlobalLockScope {
public:
    explicit GlobalLockScope(HGLOBAL memory) : memory_(memory), data_(static_cast<T*>(GlobalLock(memory))) {}
    ~GlobalLockScope()
    {
        if (data_ != nullptr)
            GlobalUnlock(memory_);
    }
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;
    T* get() const { return data_; }

private:
    HGLOBAL memory_;
    T* data_;
};

#endif
