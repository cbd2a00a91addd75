#include "Graphics.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "Streams.h"

namespace {

// Draws a picture's bitmap, or its icon at the icon size, at the top-left
// corner.
class ImageView : public QWidget {
public:
    ImageView(QWidget* parent, const TPicture* picture) : QWidget(parent), picture_(picture) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (picture_->Icon() != nullptr)
            painter.drawPixmap(0, 0, picture_->Icon()->pixmap(32, 32));
        else if (!picture_->Bitmap->Empty())
            painter.drawImage(0, 0, picture_->Bitmap->Image());
    }

private:
    const TPicture* picture_;
};

int32_t readInt32(const QByteArray& bytes, int offset)
{
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData()) + offset;
    return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

// Width and height in the info header of a BMP file image: 14 bytes of file
// header, then the header size, width and height.
bool hasNoPixels(const QByteArray& bytes)
{
    return bytes.size() >= 26 && bytes.startsWith("BM") && (readInt32(bytes, 18) == 0 || readInt32(bytes, 22) == 0);
}

} // namespace

TBitmap::TBitmap() : image_(std::make_unique<QImage>())
{
}

TBitmap::~TBitmap() = default;

void TBitmap::LoadFromStream(TStream* Stream)
{
    const int32_t count = Stream->Size() - Stream->Position();
    QByteArray bytes;
    if (auto* memory = dynamic_cast<TMemoryStream*>(Stream)) {
        // The reader only reads, so it can work on the stream's own bytes.
        bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(memory->Memory()) + memory->Position(), count);
        memory->Seek(0, soFromEnd);
    } else {
        bytes = QByteArray(count, Qt::Uninitialized);
        bytes.resize(Stream->Read(bytes.data(), count));
    }
    QImage loaded;
    if (!hasNoPixels(bytes) && !loaded.loadFromData(bytes, "BMP"))
        throw EInvalidGraphic("Bitmap image is not valid");
    *image_ = std::move(loaded);
    if (OnChange)
        OnChange();
}

int TBitmap::Width() const
{
    return image_->width();
}

int TBitmap::Height() const
{
    return image_->height();
}

bool TBitmap::Empty() const
{
    return image_->isNull();
}

TPicture::TPicture() : Bitmap(&bitmap_)
{
    bitmap_.OnChange = [this] {
        icon_.reset();
        if (OnChange)
            OnChange();
    };
}

TPicture::~TPicture() = default;

void TPicture::LoadIcon(const char* resource)
{
    icon_ = std::make_unique<QIcon>(QString::fromUtf8(resource));
    if (OnChange)
        OnChange();
}

TImage::TImage(TComponent* AOwner, QWidget* parent, bool autoSize)
    : TComponent(AOwner), Picture(&picture_), AutoSize(autoSize), widget_(new ImageView(parent, &picture_))
{
    picture_.OnChange = [this] { PictureChanged(); };
}

TImage::~TImage() = default;

void TImage::PictureChanged()
{
    if (AutoSize && picture_.Icon() == nullptr)
        widget_->resize(picture_.Bitmap->Width(), picture_.Bitmap->Height());
    widget_->update();
}

TImageList::TImageList(TComponent* AOwner, const char* resources) : TComponent(AOwner)
{
    const QStringList names = QString::fromUtf8(resources ? resources : "").split(' ', Qt::SkipEmptyParts);
    for (const QString& name : names)
        glyphs_.push_back(std::make_unique<QIcon>(name));
}

TImageList::~TImageList() = default;

int TImageList::Count() const
{
    return static_cast<int>(glyphs_.size());
}

const QIcon& TImageList::Glyph(int index) const
{
    return *glyphs_.at(static_cast<size_t>(index));
}
