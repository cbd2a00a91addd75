// Behaviour of the component layer that the windows rely on.

#include <ostream>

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

std::ostream& operator<<(std::ostream& os, const LoadCase& c)
{
    return os << c.label;
}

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

namespace {

// A form whose layout names a handler it does not publish.
const TComponentDef kMisnamedRows[] = {
    {TComponentKind::BitBtn, "Button1", nullptr, "OK", 8, 8, 75, 25, -1, true, true, "Buton1Click", nullptr,
     {nullptr, 0, false, false}},
};
const TFormDef kMisnamedLayout{
    "MisnamedForm", "Misnamed", 200, 100, true, TBorderStyle::bsSingle, true,
    {nullptr, 0, false, false}, nullptr, nullptr, nullptr, kMisnamedRows, 1,
};

class TMisnamedForm : public TForm {
public:
    explicit TMisnamedForm(TComponent* Owner) : TForm(Owner, kMisnamedLayout) {}
    void Button1Click(TObject*) {}

protected:
    TNotifyEvent MethodAddress(const std::string& name) override
    {
        static const TPublishedMethod<TMisnamedForm> methods[] = {{"Button1Click", &TMisnamedForm::Button1Click}};
        return FindPublishedMethod(this, methods, name);
    }
};

} // namespace

TEST(FormBuild, HandlerNameTheFormDoesNotPublishIsAnError)
{
    TMisnamedForm* form = nullptr;
    try {
        Application->CreateForm(form);
        ADD_FAILURE() << "the form was built";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Form MisnamedForm publishes no handler Buton1Click (named by Button1)");
    }
    Application->FreeForms();
}
