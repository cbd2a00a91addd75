#ifndef KUVRO_PLATFORM_QT_QTGRAPHICS_H
#define KUVRO_PLATFORM_QT_QTGRAPHICS_H

// The Qt parts of pictures: a bitmap's pixels as a QImage, the widget that
// draws a bitmap or an icon, and the toolbar glyphs as icons.

#include <vector>

#include <QIcon>
#include <QImage>
#include <QWidget>

#include "Native.h"

// Resource names of the layouts as Qt resource paths.
QString GlyphPath(const QString& name);
QString IconPath(const QString& name, int size);

class QtBitmap : public TNativeBitmap {
public:
    int Width() const override { return image.width(); }
    int Height() const override { return image.height(); }
    bool Empty() const override { return image.isNull(); }
    bool Assign(const TBmpLayout& layout, const uint8_t* bytes) override;
    void Clear() override { image = QImage(); }

    QImage image;
};

// Draws the image it is given, or its icon at the icon size, at the
// top-left corner. A picture keeps its file's depth (8 or 24 bits a
// pixel); only the part being painted is turned into screen pixels, a band
// of rows at a time, into a scratch image the size of a band.
class ImageView : public QWidget {
public:
    explicit ImageView(QWidget* parent) : QWidget(parent) {}
    const QImage* image = nullptr;
    QIcon icon;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage scratch_;
};

// The 256 screen colours of an indexed image's indices (black past its
// table); empty for any other image.
QList<QRgb> ScreenColours(const QImage& image);

// The pixels of area of image, as 32-bit screen pixels, in scratch (which
// grows as needed); colours are the image's ScreenColours.
QImage ScreenPixels(const QImage& image, const QList<QRgb>& colours, const QRect& area, QImage& scratch);

class QtImage : public TNativeImage {
public:
    explicit QtImage(QWidget* parent);
    void ShowBitmap(const TNativeBitmap* bitmap, bool autoSize) override;
    void ShowIcon(const std::string& resource) override;

    ImageView* const view;
};

class QtImageList : public TNativeImageList {
public:
    explicit QtImageList(const char* resources);
    int Count() const override { return static_cast<int>(glyphs_.size()); }
    const QIcon& Glyph(int index) const { return glyphs_.at(static_cast<size_t>(index)); }

private:
    std::vector<QIcon> glyphs_;
};

#endif
