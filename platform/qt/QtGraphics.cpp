#include "QtGraphics.h"

#include <algorithm>
#include <cmath>

#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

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

// Where the painter draws straight into an image of 32-bit pixels (the
// raster engine on a window's backing store or on an image) with a shift of
// whole pixels, the picture's rows are turned into that image's pixels in
// place: no scratch image and no second copy. Only the engine's own clip
// (the parts of the widget to be painted) is written. False for anything
// else (a scaled painter, another depth), which goes through the bands.
bool paintInPlace(QPainter& painter, const QtBitmap& bitmap, const QRect& area)
{
    QPaintEngine* const engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || painter.hasClipping())
        return false;
    QPaintDevice* const device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image)
        return false;
    const auto* target = static_cast<const QImage*>(device);
    const QImage::Format format = target->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QTransform shift = painter.deviceTransform();
    if (shift.type() > QTransform::TxTranslate || shift.dx() != std::floor(shift.dx())
        || shift.dy() != std::floor(shift.dy()))
        return false;
    const QPoint offset(static_cast<int>(shift.dx()), static_cast<int>(shift.dy()));
    QRegion region = QRegion(area.translated(offset)) & target->rect();
    const QRegion clip = engine->systemClip();
    if (!clip.isEmpty())
        region &= clip;
    // The engine draws on these very bytes: constBits() gives them without
    // detaching the image from the engine.
    auto* const pixels = const_cast<uchar*>(target->constBits());
    const qsizetype perLine = target->bytesPerLine();
    for (const QRect& part : region)
        bitmap.ToScreen(part.translated(-offset), pixels + perLine * part.top() + qsizetype{4} * part.left(), perLine);
    return true;
}

} // namespace

void ImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!icon.isNull()) {
        painter.drawPixmap(0, 0, icon.pixmap(32, 32));
        return;
    }
    if (bitmap == nullptr)
        return;
    // In a scroll box most of a large picture lies outside the view.
    const QRect area = event->rect() & visibleRegion().boundingRect() & bitmap->Rect();
    if (area.isEmpty() || paintInPlace(painter, *bitmap, area))
        return;
    const int bandRows = std::max(1, std::min(area.height(), kBandBytes / (4 * area.width())));
    if (scratch_.width() < area.width() || scratch_.height() < bandRows)
        scratch_ = QImage(std::max(scratch_.width(), area.width()), std::max(scratch_.height(), bandRows),
                          QImage::Format_RGB32);
    if (scratch_.isNull())
        return;
    for (int top = area.top(); top <= area.bottom(); top += bandRows) {
        const QRect band(area.left(), top, area.width(), std::min(bandRows, area.bottom() + 1 - top));
        bitmap->ToScreen(band, scratch_.bits(), scratch_.bytesPerLine());
        painter.drawImage(band.topLeft(), scratch_, QRect(0, 0, band.width(), band.height()));
    }
}

QtImage::QtImage(QWidget* parent) : view(new ImageView(parent))
{
}

void QtImage::ShowBitmap(const TNativeBitmap* bitmap, bool autoSize)
{
    view->icon = QIcon();
    view->bitmap = static_cast<const QtBitmap*>(bitmap);
    if (autoSize)
        view->resize(bitmap != nullptr ? bitmap->Width() : 0, bitmap != nullptr ? bitmap->Height() : 0);
    // A picture that covers the whole view paints every pixel of it, so the
    // background beneath need not be painted first.
    view->setAttribute(Qt::WA_OpaquePaintEvent,
                       view->bitmap != nullptr && view->bitmap->Rect().contains(view->rect()));
    view->update();
}

void QtImage::ShowIcon(const std::string& resource)
{
    const QString name = toQString(resource);
    view->icon = QIcon();
    view->icon.addFile(IconPath(name, 32));
    view->icon.addFile(IconPath(name, 16));
    view->bitmap = nullptr;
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
