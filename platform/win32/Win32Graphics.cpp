#include "Win32Graphics.h"

#include <sstream>

#include "DibBitmap.h"
#include "ScrollBoxWindow.h"
#include "WideText.h"
#include "WindowClass.h"

namespace {

constexpr int kGlyphSize = 16;
// The colour of the glyphs' transparent pixels.
constexpr COLORREF kGlyphMask = RGB(255, 0, 255);

} // namespace

Win32Image::Win32Image(HWND parent, const RECT& place, ScrollBoxWindow* box) : window_(parent, place), box_(box)
{
    if (box_ != nullptr)
        box_->SetContent(window_.Handle(), 0, 0);
}

void Win32Image::ShowBitmap(const TNativeBitmap* bitmap, bool autoSize)
{
    const auto* dib = static_cast<const DibBitmap*>(bitmap);
    icon_.reset();
    window_.Show(dib, nullptr);
    if (!autoSize)
        return;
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

Win32ImageList::Win32ImageList(const char* resources)
    : list_(ImageList_Create(kGlyphSize, kGlyphSize, ILC_COLOR24 | ILC_MASK, 8, 0))
{
    std::istringstream names(resources != nullptr ? resources : "");
    for (std::string name; names >> name;) {
        BitmapHandle glyph(static_cast<HBITMAP>(
            LoadImageW(ProgramInstance(), Wide(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        if (glyph && ImageList_AddMasked(list_.get(), glyph.get(), kGlyphMask) >= 0)
            ++count_;
    }
}

std::unique_ptr<TNativeBitmap> MakeNativeBitmap()
{
    return std::make_unique<DibBitmap>();
}

std::unique_ptr<TNativeImageList> MakeNativeImageList(const char* resources)
{
    return std::make_unique<Win32ImageList>(resources);
}
