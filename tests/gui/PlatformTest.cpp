// Behaviour of the component layer that the windows rely on.

#include <QMessageBox>
#include <QPushButton>

#include "ViewerFixture.h"

namespace {

using fixture::Bytes;
using fixture::put16;
using fixture::put32;

// A 24-bit BMP file image of width x height, every pixel white.
Bytes bmp24(int32_t width, int32_t height)
{
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t pixels = stride * static_cast<uint32_t>(height);
    Bytes b{'B', 'M'};
    put32(b, 54 + pixels);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, static_cast<uint32_t>(width));
    put32(b, static_cast<uint32_t>(height));
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);
    put32(b, pixels);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    b.resize(b.size() + pixels, 0xFF);
    return b;
}

struct LoadCase {
    const char* label;
    Bytes bytes;
    bool throws;
    int width;
    int height;
};

class BitmapLoad : public testing::TestWithParam<LoadCase> {};

} // namespace

TEST_P(BitmapLoad, ReadsTheFileImageFromTheStream)
{
    const LoadCase& c = GetParam();
    TBitmap bitmap;
    TMemoryStream stream;
    stream.Write(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
    stream.Seek(0, soFromBeginning);
    if (c.throws) {
        EXPECT_THROW(bitmap.LoadFromStream(&stream), EInvalidGraphic);
        return;
    }
    EXPECT_NO_THROW(bitmap.LoadFromStream(&stream));
    EXPECT_EQ(bitmap.Width(), c.width);
    EXPECT_EQ(bitmap.Height(), c.height);
    EXPECT_EQ(bitmap.Empty(), c.width == 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BitmapLoad,
                         testing::Values(LoadCase{"Regular", bmp24(3, 2), false, 3, 2},
                                         LoadCase{"ZeroWidthIsEmpty", bmp24(0, 2), false, 0, 0},
                                         LoadCase{"ZeroHeightIsEmpty", bmp24(3, 0), false, 0, 0},
                                         LoadCase{"NotABitmap", Bytes(60, 0x41), true, 0, 0}),
                         [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.label); });

TEST(BitmapLoadLarge, PictureAboveQtsDefaultLimitLoads)
{
    // 5800 x 5800 pixels are about 134 MB as Qt's 32-bit pixels.
    const Bytes bytes = bmp24(5800, 5800);
    TBitmap bitmap;
    TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.Seek(0, soFromBeginning);
    EXPECT_NO_THROW(bitmap.LoadFromStream(&stream));
    EXPECT_EQ(bitmap.Width(), 5800);
    EXPECT_EQ(bitmap.Height(), 5800);
}

TEST_F(ViewerTest, ExceptionInAHandlerIsShownAndTheProgramGoesOn)
{
    start();
    Form2->BitBtn1->OnClick = [](TObject*) { throw Exception("broken handler"); };
    std::string shown;
    ModalAnswers answers({[&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box != nullptr)
            shown = box->text().toStdString();
        modal->close();
    }});
    Form2->BitBtn1->Click();
    EXPECT_EQ(shown, "broken handler");
    EXPECT_EQ(answers.unexpected(), 0);
    choose(form->N10);  // still running
    EXPECT_FALSE(form->ToolBar1->Visible);
}
