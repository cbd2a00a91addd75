#ifndef KUVRO_PLATFORM_GRAPHICS_H
#define KUVRO_PLATFORM_GRAPHICS_H

// Pictures: the bitmap that loads itself from a BMP file image, the picture
// holding it or an icon, the image control showing it and the image list of
// toolbar glyphs.

#include <functional>
#include <memory>
#include <vector>

#include "Classes.h"

class QIcon;
class QImage;
class QWidget;
class TStream;

class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    // Reads a whole BMP file image from the stream's position on, with the
    // toolkit's own BMP reader. A width or height of 0 gives an empty
    // bitmap; bytes that are no BMP raise EInvalidGraphic.
    void LoadFromStream(TStream* Stream);
    int Width() const;
    int Height() const;
    bool Empty() const;
    const QImage& Image() const { return *image_; }

    std::function<void()> OnChange;

private:
    std::unique_ptr<QImage> image_;
};

class TPicture {
public:
    TPicture();
    ~TPicture();
    TBitmap* Bitmap;
    // Shows an icon instead of the bitmap (the icon's resource name).
    void LoadIcon(const char* resource);
    const QIcon* Icon() const { return icon_.get(); }

    std::function<void()> OnChange;

private:
    TBitmap bitmap_;
    std::unique_ptr<QIcon> icon_;
};

class TImage : public TComponent {
public:
    TImage(TComponent* AOwner, QWidget* parent, bool autoSize);
    ~TImage() override;
    TPicture* Picture;
    bool AutoSize;
    QWidget* Widget() const { return widget_; }

private:
    void PictureChanged();
    TPicture picture_;
    QWidget* widget_;
};

class TImageList : public TComponent {
public:
    // resources: the glyphs' resource names, separated by spaces.
    TImageList(TComponent* AOwner, const char* resources);
    ~TImageList() override;
    int Count() const;
    const QIcon& Glyph(int index) const;

private:
    std::vector<std::unique_ptr<QIcon>> glyphs_;
};

#endif
