#ifndef KUVRO_PLATFORM_QT_QTGRAPHICS_H
#define KUVRO_PLATFORM_QT_QTGRAPHICS_H

// The Qt parts of pictures: a bitmap's pixels as a QImage, the widget that
// draws a bitmap or an icon, and the toolbar glyphs as icons.

#include <vector>

#include <QIcon>
#include <QImage>
#include <QWidget>

#include "Native.h"
#include "QtBitmap.h"

// Resource names of the layouts as Qt resource paths.
QString GlyphPath(const QString& name);
QString IconPath(const QString& name, int size);

// Draws the bitmap it is given, or its icon at the icon size, at the
// top-left corner. A picture keeps its file's depth; only the part being
// painted is turned into screen pixels: straight into the window's pixels
// where the painter allows, else a band of rows at a time into a scratch
// image the size of a band.
class ImageView : public QWidget {
public:
    explicit ImageView(QWidget* parent) : QWidget(parent) {}
    const QtBitmap* bitmap = nullptr;
    QIcon icon;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage scratch_;
};

class QtImage : public TNativeImage {
public:
    explicit QtImage(QWidget* parent);
    // One object to a widget.
    QtImage(const QtImage&) = delete;
    QtImage& operator=(const QtImage&) = delete;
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
