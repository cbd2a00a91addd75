#include "QtGraphics.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>

#include "PixelConvert.h"
#include "QtText.h"

QString GlyphPath(const QString& name)
{
    return ":/glyphs/" + name + ".xpm";
}

QString IconPath(const QString& name, int size)
{
    return ":/" + name + "/" + QString::number(size);
}

namespace {

// Rows are turned into screen pixels and drawn a band at a time: a band
// this size stays in the processor's cache from its conversion to its
// drawing, where a whole view's worth would go to memory and back.
constexpr int kBandBytes = 64 * 1024;

} // namespace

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
    if (area.isEmpty())
        return;
    const QList<QRgb> colours = ScreenColours(*image);
    const int bandRows = std::max(1, kBandBytes / (4 * area.width()));
    for (int top = area.top(); top <= area.bottom(); top += bandRows) {
        const QRect band(area.left(), top, area.width(), std::min(bandRows, area.bottom() + 1 - top));
        painter.drawImage(band.topLeft(), ScreenPixels(*image, colours, band, scratch_));
    }
}

QList<QRgb> ScreenColours(const QImage& image)
{
    if (image.format() != QImage::Format_Indexed8)
        return {};
    QList<QRgb> table = image.colorTable();
    table.resize(256, qRgb(0, 0, 0));  // every index names a colour
    return table;
}

QImage ScreenPixels(const QImage& image, const QList<QRgb>& colourTable, const QRect& area, QImage& scratch)
{
    if (scratch.width() < area.width() || scratch.height() < area.height())
        scratch = QImage(std::max(scratch.width(), area.width()), std::max(scratch.height(), area.height()),
                         QImage::Format_RGB32);
    if (scratch.isNull())
        return QImage();
    const QRgb* const colours = colourTable.constData();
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
        if (indexed)
            IndicesToScreen(from + left, colours, to, width);
        else  // Format_BGR888: blue, green, red
            BgrToScreen(from + 3 * left, to, width);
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
    // A picture that covers the whole view paints every pixel of it, so the
    // background beneath need not be painted first.
    view->setAttribute(Qt::WA_OpaquePaintEvent,
                       view->image != nullptr && view->image->rect().contains(view->rect()));
    view->update();
}

void QtImage::ShowIcon(const std::string& resource)
{
    const QString name = toQString(resource);
    view->icon = QIcon();
    view->icon.addFile(IconPath(name, 32));
    view->icon.addFile(IconPath(name, 16));
    view->image = nullptr;
    view->setAttribute(Qt::WA_OpaquePaintEvent, false);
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
