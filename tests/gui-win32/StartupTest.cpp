// Start-up: the main window as the system sees it, the status line and the
// names given on the command line.

#include "ViewerFixture.h"

using namespace fixture;

namespace {

// The toolbar buttons that need a picture. The tests here expect them disabled while nothing is
// shown and enabled once a file is shown. ToolButton1 is left out because it is expected enabled
// even with no file.
std::vector<TToolButton*> fiveButtons(TForm1* f)
{
    return {f->ToolButton2, f->ToolButton4, f->ToolButton5, f->ToolButton6, f->ToolButton7};
}

// Asks the toolbar control itself through TB_ISBUTTONENABLED, so the test sees the state the
// system draws. StartsEmptyWithoutArguments also checks the button object's Enabled, which catches
// the two disagreeing.
bool buttonEnabled(TForm1* f, TToolButton* button)
{
    return SendMessageW(Win32Window(f->ToolBar1), TB_ISBUTTONENABLED, Win32Command(button), 0) != 0;
}

// The font a window was given, as the system holds it.
LOGFONTW fontOf(HWND window)
{
    // Zeroed so that every field has a defined value before GetObjectW fills in the font's
    // LOGFONTW.
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

// The face the system draws a window's font with.
std::string faceDrawn(HWND window)
{
    const ClientDC dc(window);
    // The font is selected into the window's own DC so that GetTextFaceW reports the face the font
    // mapper actually chose. That face can differ from the lfFaceName asked for when the named
    // face is not installed.
    const SelectScope font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc.get(), LF_FACESIZE, face);
    return driver::Narrow(face);
}

std::wstring classOf(HWND window)
{
    // GetClassNameW cuts a longer class name to 63 characters plus the terminating null.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

} // namespace

TEST_F(ViewerTest, StartsEmptyWithoutArguments)
{
    start();
    EXPECT_EQ(driver::TextOf(mainWindow()), "Kuvro for windows95");
    EXPECT_EQ(classOf(mainWindow()), L"TForm1");
    // The window rectangle covers the whole frame, caption and borders included, so 480 by 320 is
    // the outer size and not the client area.
    RECT frame;
    GetWindowRect(mainWindow(), &frame);
    EXPECT_EQ(frame.right - frame.left, 480);
    EXPECT_EQ(frame.bottom - frame.top, 320);
    EXPECT_EQ(status(), "");
    EXPECT_TRUE(buttonEnabled(form, form->ToolButton1));
    for (TToolButton* button : fiveButtons(form)) {
        EXPECT_FALSE(buttonEnabled(form, button)) << button->Name;
        EXPECT_FALSE(button->Enabled) << button->Name;
    }
    // Every listed menu item is expected ungrayed even with no file, unlike the five toolbar
    // buttons.
    for (TMenuItem* item : {form->N2, form->S1, form->X1, form->N3, form->N4, form->N5, form->N6, form->N7, form->N8,
                            form->N9, form->N10, form->About1})
        EXPECT_EQ(GetMenuState(GetMenu(mainWindow()), Win32Command(item), MF_BYCOMMAND) & MF_GRAYED, 0u)
            << item->Name;
    EXPECT_EQ(form->FileCount, 0);
    EXPECT_TRUE(form->Image1->Picture->Bitmap->Empty());
    // WS_EX_ACCEPTFILES is the style the shell checks before it delivers WM_DROPFILES to a window.
    EXPECT_NE(GetWindowLongPtrW(mainWindow(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0) << "takes dropped files";
}

TEST_F(ViewerTest, WindowsUseTheFontsTheLayoutsName)
{
    start();
    const LOGFONTW font = fontOf(mainWindow());
    // A negative lfHeight is a character height without internal leading, so -12 here and the
    // heights below are glyph sizes in logical units.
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
    // Either the named face or the substitute passes, so the test holds both on Windows with the
    // Japanese fonts and under the Wine prefix.
    EXPECT_TRUE(drawn == "ＭＳ Ｐゴシック" || drawn == "IPAPGothic") << drawn;
}

TEST_F(ViewerTest, MenusCarryTheirAccessLetters)
{
    start();
    HMENU bar = GetMenu(mainWindow());
    // MenuCaptions keeps the '&' markers, so each expected string carries its access letter. The
    // second menu's items have none.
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
    // The toolbar has eight buttons but seven images. The table below checks six buttons against
    // glyph indexes 0 to 5 and their hints.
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
    // Index 0 is the first button; only its size, 23 by 22 pixels, is checked.
    SendMessageW(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button));
    EXPECT_EQ(button.right - button.left, 23);
    EXPECT_EQ(button.bottom - button.top, 22);
}

TEST_F(ViewerTest, ShowsTheOneValidFileGiven)
{
    start({writeValid("one.tim", 37, 21)});
    EXPECT_EQ(pictureWidth(), 37);
    EXPECT_EQ(pictureHeight(), 21);
    RECT picture;
    GetWindowRect(Win32Window(form->Image1), &picture);
    // Two POINTs make up the RECT, so one call maps both corners from screen coordinates to the
    // scroll box's client coordinates. The picture must sit at the scroll box origin at its own 37
    // by 21 size.
    MapWindowPoints(nullptr, Win32Window(form->ScrollBox1), reinterpret_cast<POINT*>(&picture), 2);
    EXPECT_EQ(picture.left, 0);
    EXPECT_EQ(picture.top, 0);
    EXPECT_EQ(picture.right, 37);
    EXPECT_EQ(picture.bottom, 21);
    // Index and count are each padded to four columns, as "(   1/   1)" shows.
    EXPECT_EQ(status(), "(   1/   1) one.tim");
    for (TToolButton* button : fiveButtons(form))
        EXPECT_TRUE(buttonEnabled(form, button)) << button->Name;
    // The form's BmpSize must equal the size its Decoder reports for the picture just shown.
    EXPECT_EQ(form->BmpSize, form->Decoder->BitmapSize);
}

TEST_F(ViewerTest, NameWithSpacesIsOneName)
{
    // The name holds a space, yet it must arrive as a single argument: one entry, shown whole on
    // the status line.
    start({writeValid("two words.tim")});
    EXPECT_EQ(form->FileCount, 1);
    EXPECT_EQ(status(), "(   1/   1) two words.tim");
}

TEST_F(ViewerTest, JapaneseNameShowsOnAnyLocale)
{
    // The Japanese name must reach the status line unchanged. A picture width of 9 shows that the
    // file itself was read.
    start({writeValid("画像ファイル.tim", 9)});
    EXPECT_EQ(pictureWidth(), 9);
    EXPECT_EQ(status(), "(   1/   1) 画像ファイル.tim");
}

TEST_F(ViewerTest, NameOverTheBufferIsCut)
{
    // The file does not exist, since only the stored name matters here. The name runs 20
    // characters past kNameBufferSize.
    const std::string longName = dir.path() + "\\" + std::string(kNameBufferSize + 20, 'n');
    start({longName});
    EXPECT_EQ(form->FileCount, 1);
    // The entry keeps kNameBufferSize - 1 characters, one short of the buffer to leave room for
    // the terminating null. With a buffer of 8, a 28-character name would be stored as its first 7
    // characters.
    EXPECT_EQ(entry(0), longName.substr(0, kNameBufferSize - 1));
}

TEST_F(ViewerTest, OnlySecondOfThreeValidShowsNothing)
{
    // Entry 1 is missing, entry 2 is valid and entry 3 is not a TIM file. Because the first entry
    // cannot be read, nothing is shown at start, although all three are counted and CurrentIndex
    // stays 0.
    start({at("missing.tim"), writeValid("good.tim"), writeNotTim("bad.tim")});
    EXPECT_TRUE(form->Image1->Picture->Bitmap->Empty());
    EXPECT_EQ(status(), "");
    for (TToolButton* button : fiveButtons(form))
        EXPECT_FALSE(buttonEnabled(form, button)) << button->Name;
    EXPECT_EQ(form->FileCount, 3);
    EXPECT_EQ(form->CurrentIndex, 0);

    // After N6, the second entry is expected on the status line and ToolButton6 enabled, so the
    // valid file can still be reached.
    choose(form->N6);
    EXPECT_EQ(status(), "(   2/   3) good.tim");
    EXPECT_TRUE(buttonEnabled(form, form->ToolButton6));
}

