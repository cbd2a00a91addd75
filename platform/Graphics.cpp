/*
 * Carries picture changes up to the image control: a bitmap's OnChange clears the picture's icon
 * and fires the picture's OnChange, which TImage turns into a ShowIcon or ShowBitmap call on its
 * native part. The size queries and the image list defer to backend parts.
 */
#include "Graphics.h"

#include "BmpLayout.h"
#include "Native.h"
#include "Streams.h"

TBitmap::TBitmap() : native_(MakeNativeBitmap())
{
}

TBitmap::~TBitmap() = default;

void TBitmap::LoadFromStream(TMemoryStream* Stream)
{
    // The file image is read where the stream holds it, never copied.
    const uint8_t* bytes = Stream->Memory() + Stream->Position();
    // The stream's remaining bytes are what CheckBmpLayout gets; a stream already at its end gives
    // size 0.
    const auto size = static_cast<size_t>(Stream->Size() - Stream->Position());
    TBmpLayout layout;
    switch (CheckBmpLayout(bytes, size, layout)) {
    case TBmpCheck::Invalid:
        throw EInvalidGraphic("Bitmap image is not valid");
    case TBmpCheck::Empty:
        native_->Clear();
        break;
    case TBmpCheck::Valid:
        if (!native_->Assign(layout, bytes))
            throw EOutOfResources("メモリが足りないため、" + std::to_string(layout.Width) + " × "
                                  + std::to_string(layout.Height) + " ピクセルの画像を表示できません。");
        break;
    }
    // On success the rest of the stream counts as read; a throw above leaves the stream position
    // where it was.
    Stream->Seek(0, soFromEnd);
    if (OnChange)
        OnChange();
}

int TBitmap::Width() const
{
    return native_->Width();
}

int TBitmap::Height() const
{
    return native_->Height();
}

bool TBitmap::Empty() const
{
    return native_->Empty();
}

TPicture::TPicture() : Bitmap(&bitmap_)
{
    bitmap_.OnChange = [this] {
        // A loaded bitmap replaces any icon, so PictureChanged then shows the bitmap.
        icon_.clear();
        if (OnChange)
            OnChange();
    };
}

TPicture::~TPicture() = default;

void TPicture::LoadIcon(const char* resource)
{
    icon_ = resource != nullptr ? resource : "";
    if (OnChange)
        OnChange();
}

TImage::TImage(TComponent* AOwner, std::unique_ptr<TNativeImage> native, bool autoSize)
    : TComponent(AOwner), Picture(&picture_), AutoSize(autoSize), native_(std::move(native))
{
    picture_.OnChange = [this] { PictureChanged(); };
}

TImage::~TImage() = default;

void TImage::PictureChanged()
{
    // A set icon wins over the bitmap; an empty bitmap is passed as nullptr, so the control draws
    // nothing.
    if (!picture_.Icon().empty())
        native_->ShowIcon(picture_.Icon());
    else
        native_->ShowBitmap(picture_.Bitmap->Empty() ? nullptr : &picture_.Bitmap->Native(), AutoSize);
}

TImageList::TImageList(TComponent* AOwner, const char* resources)
    : TComponent(AOwner), native_(MakeNativeImageList(resources))
{
}

TImageList::~TImageList() = default;

int TImageList::Count() const
{
    return native_->Count();
}
