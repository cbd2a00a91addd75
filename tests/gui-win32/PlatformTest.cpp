// Behaviour of the Win32 platform layer that the windows rely on: the
// bitmap loader, the message box and the drop functions by their A names
// with UTF-8 text, and the standard display of an exception.

#include <ostream>

#include "ViewerFixture.h"

namespace {

using fixture::Bytes;
using fixture::put16;
using fixture::put32;

// A 24-bit BMP file image of width x height, every pixel white.
Bytes bmp24(int32_t width, int32_t height)
{
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t pixels = stride * static_cast<uint32_t>(height < 0 ? -height : height);
    Bytes b{'B', 'M'};
    put32(b, 54 + pixels);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, static_cast<uint32_t>(width));
    put32(b, static_cast<uint32_t>(height));
    put16(b, 1);
    put16(b, 24);
    for (int i = 0; i < 6; ++i)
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
                                         LoadCase{"TopDown", bmp24(3, -2), false, 3, 2},
                                         LoadCase{"ZeroWidthIsEmpty", bmp24(0, 2), false, 0, 0},
                                         LoadCase{"ZeroHeightIsEmpty", bmp24(3, 0), false, 0, 0},
                                         LoadCase{"RowsCutShort", fixture::cut(bmp24(3, 2), 60), true, 0, 0},
                                         LoadCase{"NotABitmap", Bytes(60, 0x41), true, 0, 0}),
                         [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.label); });

TEST(BitmapLoadLarge, LargePictureLoads)
{
    const Bytes bytes = bmp24(5800, 5800);
    TBitmap bitmap;
    TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.Seek(0, soFromBeginning);
    EXPECT_NO_THROW(bitmap.LoadFromStream(&stream));
    EXPECT_EQ(bitmap.Width(), 5800);
    EXPECT_EQ(bitmap.Height(), 5800);
}

TEST_F(ViewerTest, MessageBoxShowsUtf8TextOverItsOwner)
{
    start();
    answer::BoxSeen seen;
    int result = 0;
    {
        ModalAnswers answers({answer::PressButton(IDNO, &seen)}, {mainWindow()});
        result = MessageBoxA(form->Handle, "一行目\n二行目", "題名", MB_YESNO);
    }
    EXPECT_EQ(result, IDNO);
    EXPECT_EQ(seen.text, "一行目\n二行目");
    EXPECT_EQ(seen.caption, "題名");
    EXPECT_TRUE(seen.firstIsDefault);
    EXPECT_TRUE(seen.ownerDisabled);
}

TEST(DropFunctions, NamesComeBackAsUtf8CutBetweenCharacters)
{
    const std::string japanese = "a" + [] {
        std::string s;
        for (int i = 0; i < 100; ++i)
            s += "画";
        return s;
    }();
    // The system's DragQueryFileW reads the handle back: it is in the shell's layout.
    HDROP drop = CreateDropHandle({"C:\\short.tim", japanese});
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0), 2u);
    char name[256];
    EXPECT_EQ(DragQueryFileA(drop, 0, name, sizeof name), 12u);
    EXPECT_STREQ(name, "C:\\short.tim");
    EXPECT_EQ(DragQueryFileA(drop, 1, nullptr, 0), japanese.size());
    // 255 bytes would end inside a character: the cut falls before it.
    EXPECT_EQ(DragQueryFileA(drop, 1, name, sizeof name), 253u);
    EXPECT_EQ(std::string(name), japanese.substr(0, 253));
    EXPECT_EQ(DragQueryFileA(drop, 2, name, sizeof name), 0u);
    const TDropHandleCounts before = DropHandleCounts();
    DragFinish(drop);
    EXPECT_EQ(DropHandleCounts().Released, before.Released + 1);
}

TEST_F(ViewerTest, ExceptionInAHandlerIsShownAndTheProgramGoesOn)
{
    start();
    form->N9->OnClick = [](TObject*) { throw Exception("壊れたハンドラ"); };
    answer::BoxSeen seen;
    {
        ModalAnswers answers({answer::PressButton(IDOK, &seen)}, {mainWindow()});
        choose(form->N9);
        EXPECT_EQ(answers.answered(), 1u);
    }
    EXPECT_EQ(seen.text, "壊れたハンドラ");
    EXPECT_EQ(seen.caption, "Kuvro for Windows95");
    choose(form->N10);  // still running
    EXPECT_FALSE(form->ToolBar1->Visible);
}
