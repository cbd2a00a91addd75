// Start-up: the main window, the status line and the names given on the
// command line; the exit command, the About box, and an exception in a
// handler.

#include <string>
#include <vector>

#include "ViewerTest.h"

// With no names given nothing is loaded: the status line is empty and the file count is 0.
// ToolButton1, which is not one of the picture buttons, stays enabled, and every picture button is
// disabled.
TEST_F(ViewerTest, StartsEmptyWithoutArguments)
{
    start();
    EXPECT_EQ(driver->title(), "Kuvro for windows95");
    EXPECT_EQ(status(), "");
    EXPECT_TRUE(form->ToolButton1->Enabled);
    // Each state is read twice, from the component and from the real window through the driver, so
    // the two cannot drift apart unnoticed.
    EXPECT_TRUE(driver->buttonEnabled(form->ToolButton1));
    for (TToolButton* button : pictureButtons()) {
        EXPECT_FALSE(driver->buttonEnabled(button)) << button->Name;
        EXPECT_FALSE(button->Enabled) << button->Name;
    }
    // The menus themselves and their commands.
    for (TMenuItem* item : {form->N1, form->Show1, form->Help1})
        EXPECT_TRUE(item->Enabled) << item->Name;
    // These commands stay enabled with nothing loaded. They are also checked in the real window,
    // unlike the top-level menus above, which are checked on the component only.
    for (TMenuItem* item : {form->N2, form->S1, form->X1, form->N3, form->N4, form->N5, form->N6, form->N7, form->N8,
                            form->N9, form->N10, form->About1}) {
        EXPECT_TRUE(item->Enabled) << item->Name;
        EXPECT_TRUE(driver->menuItemEnabled(item)) << item->Name;
    }
    EXPECT_EQ(form->FileCount, 0);
    EXPECT_TRUE(form->Image1->Picture->Bitmap->Empty());
}

TEST_F(ViewerTest, ShowsTheOneValidFileGiven)
{
    // Width 37 and height 21 differ, so a picture with its axes swapped would fail both checks.
    start({writeValid("one.tim", 37, 21)});
    EXPECT_EQ(pictureWidth(), 37);
    EXPECT_EQ(pictureHeight(), 21);
    // The picture control sits at the scroll box's origin and is exactly the bitmap's size: right
    // 37, bottom 21.
    const ViewerDriver::Place picture = driver->picturePlace();
    EXPECT_EQ(picture.left, 0);
    EXPECT_EQ(picture.top, 0);
    EXPECT_EQ(picture.right, 37);
    EXPECT_EQ(picture.bottom, 21);
    // Position and count are padded to four columns, and the name is the base name only, without
    // the scratch folder that at() put in front.
    EXPECT_EQ(status(), "(   1/   1) one.tim");
    for (TToolButton* button : pictureButtons()) {
        EXPECT_TRUE(driver->buttonEnabled(button)) << button->Name;
        EXPECT_TRUE(button->Enabled) << button->Name;
    }
    EXPECT_EQ(form->BmpSize, form->Decoder->BitmapSize);
}

TEST_F(ViewerTest, NameWithSpacesIsOneName)
{
    // The name reaches the program as one CommandTail pointer, so its space does not split it into
    // two entries.
    start({writeValid("two words.tim")});
    EXPECT_EQ(form->FileCount, 1);
    EXPECT_EQ(status(), "(   1/   1) two words.tim");
}

TEST_F(ViewerTest, JapaneseNameShowsOnAnyLocale)
{
    // The non-ASCII name must both load (width 9 identifies the file) and come back unchanged in
    // the status line, whatever the system locale.
    start({writeValid("画像ファイル.tim", 9)});
    EXPECT_EQ(pictureWidth(), 9);
    EXPECT_EQ(status(), "(   1/   1) 画像ファイル.tim");
}

TEST_F(ViewerTest, NameOverTheBufferIsCut)
{
    // The path is longer than the name buffer and the file is never written. The list keeps the
    // first kNameBufferSize - 1 bytes, leaving the last byte for the terminator that entry() reads
    // up to.
    const std::string longName = at(std::string(kNameBufferSize + 20, 'n'));
    start({longName});
    EXPECT_EQ(form->FileCount, 1);
    EXPECT_EQ(entry(0), longName.substr(0, kNameBufferSize - 1));
}

TEST_F(ViewerTest, OnlySecondOfThreeValidShowsNothing)
{
    // The first name is missing, the second is valid and the third is not a TIM. Start-up tries
    // only the entry at index 0, so nothing is shown, yet all three names stay in the list.
    start({at("missing.tim"), writeValid("good.tim"), writeNotTim("bad.tim")});
    EXPECT_TRUE(form->Image1->Picture->Bitmap->Empty());
    EXPECT_EQ(status(), "");
    for (TToolButton* button : pictureButtons()) {
        EXPECT_FALSE(driver->buttonEnabled(button)) << button->Name;
        EXPECT_FALSE(button->Enabled) << button->Name;
    }
    EXPECT_EQ(form->FileCount, 3);
    EXPECT_EQ(form->CurrentIndex, 0);

    // Choosing N6 from index 0 reaches good.tim at position 2 of 3, and the picture buttons come
    // on.
    choose(form->N6);
    EXPECT_EQ(status(), "(   2/   3) good.tim");
    EXPECT_TRUE(driver->buttonEnabled(form->ToolButton6));
    EXPECT_TRUE(form->ToolButton6->Enabled);
}

TEST_F(ViewerTest, ExitClosesWithoutAQuestion)
{
    start({writeValid("a.tim")});
    // An empty script: any modal window that opened would count as unexpected, so a zero count
    // shows that exit asked nothing.
    const auto none = driver->answer({});
    choose(form->X1);
    EXPECT_FALSE(driver->mainWindowShown());
    EXPECT_EQ(none->unexpected(), 0);
}

TEST_F(ViewerTest, AboutBoxIsModalAndShowsAgain)
{
    start();
    // Two rounds prove the box can open again after it was closed.
    for (int round = 0; round < 2; ++round) {
        AboutSeen seen;
        // The script notes how the box looked while up, then clicks its close button.
        const auto answers = driver->answer({answer::CloseAbout(&seen)});
        choose(form->About1);
        EXPECT_EQ(answers->answered(), 1u) << "round " << round;
        EXPECT_TRUE(seen.shown) << "round " << round;
        EXPECT_TRUE(seen.ownerBlocked) << "round " << round;
        EXPECT_TRUE(seen.closeFocused) << "the close button has the keyboard";
        // Once closed, the box is hidden and the main window takes input again.
        EXPECT_FALSE(driver->aboutBoxShown()) << "round " << round;
        EXPECT_TRUE(driver->mainWindowEnabled()) << "round " << round;
        EXPECT_EQ(answers->unexpected(), 0);
    }
}

TEST_F(ViewerTest, ExceptionInAHandlerIsShownAndTheProgramGoesOn)
{
    start();
    // The handler is replaced by one that throws. The exception must surface as a message box,
    // which the script answers with OK while recording its text and caption.
    form->N9->OnClick = [](TObject*) { throw Exception("壊れたハンドラ"); };
    BoxSeen seen;
    {
        // The block ends the script's life, so the commands after it run with no script answering.
        const auto answers = driver->answer({answer::Press(BoxButton::Ok, &seen)});
        choose(form->N9);
        EXPECT_EQ(answers->answered(), 1u);
        EXPECT_EQ(answers->unexpected(), 0);
    }
    EXPECT_EQ(seen.text, "壊れたハンドラ");
    EXPECT_EQ(seen.caption, "Kuvro for Windows95");
    choose(form->N10);  // still running
    // Hiding the toolbar works, so commands still run after the exception.
    EXPECT_FALSE(form->ToolBar1->Visible);
}

// The About box's Close button throwing, clicked from code rather than a
// menu: the same display, and the program goes on.
TEST_F(ViewerTest, ExceptionInAButtonHandlerIsShownToo)
{
    start();
    Form2->BitBtn1->OnClick = [](TObject*) { throw Exception("broken handler"); };
    BoxSeen seen;
    {
        const auto answers = driver->answer({answer::Press(BoxButton::Ok, &seen)});
        // Clicked from code rather than through the driver, so settle is needed to handle the
        // pending messages before the counts are read.
        Form2->BitBtn1->Click();
        driver->settle();
        EXPECT_EQ(answers->answered(), 1u);
        EXPECT_EQ(answers->unexpected(), 0);
    }
    EXPECT_EQ(seen.text, "broken handler");
    choose(form->N10);  // still running
    EXPECT_FALSE(form->ToolBar1->Visible);
}
