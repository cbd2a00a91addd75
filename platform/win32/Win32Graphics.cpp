/*
 * Shows pictures in an image control's window and builds the toolbar's glyph image list from one
 * bitmap strip in the program's resources. An image either sits at a fixed place, resizing itself
 * to its bitmap, or lives in a scroll box, which is told the content size instead. The two factory
 * functions give the shared code a DIB bitmap and this image list.
 */
#include "Win32Graphics.h"

#include <algorithm>
#include <sstream>

#include "DibBitmap.h"
#include "ScrollBoxWindow.h"
#include "WideText.h"
#include "WinResources.h"
#include "WindowClass.h"

Win32Image::Win32Image(HWND parent, const RECT& place, ScrollBoxWindow* box) : window_(parent, place), box_(box)
{
    // The box takes the window as its content at once, with no size until a bitmap is shown.
    if (box_ != nullptr)
        box_->SetContent(window_.Handle(), 0, 0);
}

void Win32Image::ShowBitmap(const TNativeBitmap* bitmap, bool autoSize)
{
    // Bitmaps are taken as DibBitmap, the kind MakeNativeBitmap makes; nullptr clears the picture.
    const auto* dib = static_cast<const DibBitmap*>(bitmap);
    // The icon is released so that the bitmap alone is shown.
    icon_.reset();
    window_.Show(dib, nullptr);
    if (!autoSize)
        return;
    // With no bitmap, autoSize shrinks the window or the box's content to 0 by 0.
    const int width = dib != nullptr ? dib->Width() : 0;
    const int height = dib != nullptr ? dib->Height() : 0;
    if (box_ != nullptr)
        box_->SetContent(window_.Handle(), width, height);
    else
        SetWindowPos(window_.Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Image::ShowIcon(const std::string& resource)
{
    icon_.reset(static_cast<HICON>(LoadImageW(ProgramInstance(), Wide(resource).c_str(), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                              LR_DEFAULTCOLOR)));
    window_.Show(nullptr, icon_.get());
}

// The program's glyphs are one strip, side by side in the order the layout
// names them, as the designer stores an image list.
Win32ImageList::Win32ImageList(const char* resources)
    : list_(ImageList_Create(KUVRO_GLYPH_SIZE, KUVRO_GLYPH_SIZE, ILC_COLOR24 | ILC_MASK, KUVRO_GLYPH_COUNT, 0))
{
    std::istringstream names(resources != nullptr ? resources : "");
    int named = 0;
    for (std::string name; names >> name;)
        ++named;
    const BitmapHandle strip(static_cast<HBITMAP>(
        LoadImageW(ProgramInstance(), KUVRO_GLYPHS, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (strip)
        ImageList_AddMasked(list_.get(), strip.get(), KUVRO_GLYPH_MASK_COLOUR);
    // Only glyphs that both have a name and are in the strip count: 5 names with a strip of 4
    // glyphs give 4.
    count_ = std::min(named, ImageList_GetImageCount(list_.get()));
}

std::unique_ptr<TNativeBitmap> MakeNativeBitmap()
{
    return std::make_unique<DibBitmap>();
}

std::unique_ptr<TNativeImageList> MakeNativeImageList(const char* resources)
{
    return std::make_unique<Win32ImageList>(resources);
}
