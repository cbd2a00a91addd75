// The main window as the system sees it: its class and frame, the fonts,
// the menus' captions and the toolbar's glyphs and hints.

#include "ViewerFixture.h"

using namespace fixture;

namespace {

// The font a window was given, as the system holds it.
LOGFONTW fontOf(HWND window)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

// The face the system draws a window's font with.
std::string faceDrawn(HWND window)
{
    const ClientDC dc(window);
    const SelectScope font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc.get(), LF_FACESIZE, face);
    return driver::Narrow(face);
}

std::wstring classOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

} // namespace

// What the system knows of the main window: its class, its frame, and
// that it takes files dropped from the shell.
TEST_F(ViewerTest, MainWindowAsTheSystemSeesIt)
{
    start();
    EXPECT_EQ(classOf(Win32Window(form)), L"TForm1");
    RECT frame;
    GetWindowRect(Win32Window(form), &frame);
    EXPECT_EQ(frame.right - frame.left, 480);
    EXPECT_EQ(frame.bottom - frame.top, 320);
    EXPECT_NE(GetWindowLongPtrW(Win32Window(form), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0) << "takes dropped files";
}

TEST_F(ViewerTest, WindowsUseTheFontsTheLayoutsName)
{
    start();
    const LOGFONTW font = fontOf(Win32Window(form));
    EXPECT_EQ(fontOf(Win32Window(form->Label1)).lfHeight, -12) << "the status line has the form's font";
    EXPECT_EQ(driver::Narrow(font.lfFaceName), "ＭＳ Ｐゴシック");
    EXPECT_EQ(font.lfHeight, -12);
    EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
    const LOGFONTW title = fontOf(Win32Window(Form2->StaticText1));
    EXPECT_EQ(driver::Narrow(title.lfFaceName), "ＭＳ ゴシック");
    EXPECT_EQ(title.lfHeight, -16);
    EXPECT_EQ(title.lfWeight, FW_BOLD);
    const LOGFONTW credit = fontOf(Win32Window(Form2->StaticText2));
    EXPECT_EQ(credit.lfHeight, -13);
    EXPECT_TRUE(credit.lfItalic);
    // Windows without the Japanese fonts draws them with a substitute; the
    // test's Wine prefix maps them to the IPA Gothic fonts.
    const std::string drawn = faceDrawn(Win32Window(form->Label1));
    EXPECT_TRUE(drawn == "ＭＳ Ｐゴシック" || drawn == "IPAPGothic") << drawn;
}

TEST_F(ViewerTest, MenusCarryTheirAccessLetters)
{
    start();
    HMENU bar = GetMenu(Win32Window(form));
    EXPECT_EQ(driver::MenuCaptions(bar), (std::vector<std::string>{"ファイル(&F)", "表示(&V)", "ヘルプ(&H)"}));
    EXPECT_EQ(driver::MenuCaptions(GetSubMenu(bar, 0)),
              (std::vector<std::string>{"開く(&O)", "保存(&S)", "アプリケーションの終了(&X)"}));
    EXPECT_EQ(driver::MenuCaptions(GetSubMenu(bar, 1)),
              (std::vector<std::string>{"一番最初の画像", "５つ戻る", "一つ前の画像", "次の画像", "５つ進む", "最後の画像",
                                        "ツールバーを表示する", "ツールバーを消す"}));
    EXPECT_EQ(driver::MenuCaptions(GetSubMenu(bar, 2)), (std::vector<std::string>{"バージョン情報(&A)"}));
}

TEST_F(ViewerTest, ToolbarShowsGlyphsAndHints)
{
    start();
    HWND bar = Win32Window(form->ToolBar1);
    EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 8);
    auto* images = reinterpret_cast<HIMAGELIST>(SendMessageW(bar, TB_GETIMAGELIST, 0, 0));
    EXPECT_EQ(ImageList_GetImageCount(images), 7);
    const struct {
        TToolButton* button;
        int glyph;
        const char* hint;
    } buttons[] = {{form->ToolButton1, 0, "開く"},         {form->ToolButton2, 1, "保存"},
                   {form->ToolButton4, 2, "５つ戻る"},     {form->ToolButton5, 3, "一つ前の画像"},
                   {form->ToolButton6, 4, "次の画像"},     {form->ToolButton7, 5, "５つ先へ"}};
    for (const auto& b : buttons) {
        TBBUTTONINFOW info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_IMAGE | TBIF_SIZE;
        SendMessageW(bar, TB_GETBUTTONINFOW, Win32Command(b.button), reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.iImage, b.glyph) << b.button->Name;
        EXPECT_EQ(driver::ToolTipOf(bar, Win32Command(b.button)), b.hint) << b.button->Name;
    }
    RECT button{};
    SendMessageW(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button));
    EXPECT_EQ(button.right - button.left, 23);
    EXPECT_EQ(button.bottom - button.top, 22);
}

