#ifndef KUVRO_PLATFORM_GRAPHICS_H
#define KUVRO_PLATFORM_GRAPHICS_H

// Pictures: the bitmap that loads itself from a BMP file image, the picture
// holding it or an icon, the image control showing it and the image list of
// toolbar glyphs.

#include <functional>
#include <memory>
#include <string>

#include "Classes.h"

class TMemoryStream;
class TNativeBitmap;
class TNativeImage;
class TNativeImageList;

class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    // Reads a whole BMP file image from the stream's position on. A width or
    // height of 0 gives an empty bitmap; bytes that are no BMP raise
    // EInvalidGraphic, a picture too large for the memory left raises
    // EOutOfResources; the bitmap then stays as it was.
    void LoadFromStream(TMemoryStream* Stream);
    int Width() const;
    int Height() const;
    bool Empty() const;
    TNativeBitmap& Native() const { return *native_; }

    std::function<void()> OnChange;

private:
    std::unique_ptr<TNativeBitmap> native_;
};

class TPicture {
public:
    TPicture();
    ~TPicture();
    TBitmap* Bitmap;
    // Shows an icon instead of the bitmap (the icon's resource name).
    void LoadIcon(const char* resource);
    // The icon's resource name; empty while the bitmap is shown.
    const std::string& Icon() const { return icon_; }

    std::function<void()> OnChange;

private:
    TBitmap bitmap_;
    std::string icon_;
};

class TImage : public TComponent {
public:
    TImage(TComponent* AOwner, std::unique_ptr<TNativeImage> native, bool autoSize);
    ~TImage() override;
    TPicture* Picture;
    // The control takes the size of its bitmap.
    bool AutoSize;
    TNativeImage& Native() const { return *native_; }

private:
    void PictureChanged();
    TPicture picture_;
    std::unique_ptr<TNativeImage> native_;
};

class TImageList : public TComponent {
public:
    // resources: the glyphs' resource names, separated by spaces.
    TImageList(TComponent* AOwner, const char* resources);
    ~TImageList() override;
    int Count() const;
    TNativeImageList& Native() const { return *native_; }

private:
    std::unique_ptr<TNativeImageList> native_;
};

#endif
