#include "QtGraphics.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>

#include "QtText.h"

QString GlyphPath(const QString& name)
{
    return ":/glyphs/" + name + ".xpm";
}

QString IconPath(const QString& name, int size)
{
    return ":/" + name + "/" + QString::number(size);
}

void ImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!icon.isNull()) {
        painter.drawPixmap(0, 0, icon.pixmap(32, 32));
        return;
    }
    if (image == nullptr)
        return;
    // In a scroll box most of a large picture lies outside the view.
    const QRect area = event->rect() & visibleRegion().boundingRect() & image->rect();
    if (!area.isEmpty())
        painter.drawImage(area.topLeft(), ScreenPixels(*image, area, scratch_));
}

QImage ScreenPixels(const QImage& image, const QRect& area, QImage& scratch)
{
    if (scratch.width() < area.width() || scratch.height() < area.height())
        scratch = QImage(std::max(scratch.width(), area.width()), std::max(scratch.height(), area.height()),
                         QImage::Format_RGB32);
    if (scratch.isNull())
        return QImage();
    QList<QRgb> table = image.colorTable();
    table.resize(256, qRgb(0, 0, 0));  // every index names a colour
    // Plain locals: the stores into the scratch rows must not make the
    // compiler read the sizes again for every pixel.
    const QRgb* const colours = table.constData();
    const bool indexed = image.format() == QImage::Format_Indexed8;
    const int left = area.left();
    const int top = area.top();
    const int width = area.width();
    const int height = area.height();
    uchar* const scratchBits = scratch.bits();
    const qsizetype scratchLine = scratch.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        const uchar* from = image.constScanLine(top + y);
        auto* const to = reinterpret_cast<QRgb*>(scratchBits + scratchLine * y);
        if (indexed) {
            from += left;
            for (int x = 0; x < width; ++x)
                to[x] = colours[from[x]];
        } else {  // Format_BGR888: blue, green, red
            from += 3 * left;
            for (int x = 0; x < width; ++x, from += 3)
                to[x] = 0xFF000000u | (from[2] << 16) | (from[1] << 8) | from[0];
        }
    }
    return QImage(scratch.constBits(), width, height, scratchLine, QImage::Format_RGB32);
}

QtImage::QtImage(QWidget* parent) : view(new ImageView(parent))
{
}

void QtImage::ShowBitmap(const TNativeBitmap* bitmap, bool autoSize)
{
    view->icon = QIcon();
    view->image = bitmap != nullptr ? &static_cast<const QtBitmap*>(bitmap)->image : nullptr;
    if (autoSize)
        view->resize(bitmap != nullptr ? bitmap->Width() : 0, bitmap != nullptr ? bitmap->Height() : 0);
    view->update();
}

void QtImage::ShowIcon(const std::string& resource)
{
    const QString name = toQString(resource);
    view->icon = QIcon();
    view->icon.addFile(IconPath(name, 32));
    view->icon.addFile(IconPath(name, 16));
    view->image = nullptr;
    view->update();
}

QtImageList::QtImageList(const char* resources)
{
    for (const QString& name : toQString(resources).split(' ', Qt::SkipEmptyParts))
        glyphs_.emplace_back(GlyphPath(name));
}

std::unique_ptr<TNativeBitmap> MakeNativeBitmap()
{
    return std::make_unique<QtBitmap>();
}

std::unique_ptr<TNativeImageList> MakeNativeImageList(const char* resources)
{
    return std::make_unique<QtImageList>(resources);
}
