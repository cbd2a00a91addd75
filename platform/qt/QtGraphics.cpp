#include "QtGraphics.h"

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

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!icon.isNull())
        painter.drawPixmap(0, 0, icon.pixmap(32, 32));
    else if (image != nullptr)
        painter.drawImage(0, 0, *image);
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
