#ifndef KUVRO_PLATFORM_WIN32_WIN32GRAPHICS_H
#define KUVRO_PLATFORM_WIN32_WIN32GRAPHICS_H

// The Win32 parts of pictures: the image control's window and the image
// list of toolbar glyphs.

#include "Handles.h"
#include "ImageWindow.h"
#include "Native.h"

class ScrollBoxWindow;

class Win32Image : public TNativeImage {
public:
    // box: the scroll box holding the image, which scrolls it; nullptr for
    // an image at a fixed place.
    Win32Image(HWND parent, const RECT& place, ScrollBoxWindow* box);
    void ShowBitmap(const TNativeBitmap* bitmap, bool autoSize) override;
    void ShowIcon(const std::string& resource) override;
    HWND Handle() const { return window_.Handle(); }

private:
    ImageWindow window_;
    ScrollBoxWindow* box_;
    IconHandle icon_;
};

class Win32ImageList : public TNativeImageList {
public:
    explicit Win32ImageList(const char* resources);
    int Count() const override { return count_; }
    HIMAGELIST Handle() const { return list_.get(); }

private:
    ImageListHandle list_;
    int count_ = 0;
};

#endif
