// The Open dialog (the system's, answered through a hook) and files dropped
// from the shell (a real WM_DROPFILES with a drop handle built as the shell
// builds it).

#include <filesystem>

#include "ViewerFixture.h"

class OpenCommand : public ViewerTest {
protected:
    // Ten valid entries, the first on screen.
    void startWithTen()
    {
        std::vector<std::string> names;
        // Widths 20 to 29 tell which entry is on screen: t1.tim has width 21.
        for (int i = 0; i < 10; ++i)
            names.push_back(writeValid("t" + std::to_string(i) + ".tim", static_cast<int16_t>(20 + i)));
        start(names);
    }
    void open(const ModalAnswers::Answer& answer)
    {
        // The main window is ignored so that its return to the front after the dialog closes is
        // not counted as unexpected.
        ModalAnswers answers({answer}, {mainWindow()});
        // The command blocks in the dialog's modal loop, where the timer answers; when it returns,
        // exactly one answer has run.
        choose(form->N2);
        EXPECT_EQ(answers.answered(), 1u);
        EXPECT_EQ(answers.unexpected(), 0);
    }
};

TEST_F(OpenCommand, CancelChangesNothing)
{
    startWithTen();
    // Moves to the second entry, which the width 21 and the 1-based "2/  10" in the status then
    // confirm.
    click(form->ToolButton6);
    open(answer::Cancel());
    EXPECT_EQ(form->FileCount, 10);
    EXPECT_EQ(form->CurrentIndex, 1);
    EXPECT_EQ(pictureWidth(), 21);
    EXPECT_EQ(status(), "(   2/  10) t1.tim");
}

TEST_F(OpenCommand, ValidFileReplacesTheList)
{
    startWithTen();
    const std::string chosen = writeValid("chosen.tim", 33);
    open(answer::ChooseFile(chosen));
    EXPECT_EQ(form->FileCount, 1);
    EXPECT_EQ(form->CurrentIndex, 0);
    EXPECT_EQ(entry(0), chosen);
    EXPECT_EQ(entry(1), "<none>");
    EXPECT_EQ(pictureWidth(), 33);
    EXPECT_EQ(status(), "(   1/   1) chosen.tim");
    // With one entry, moving forward and back both leave the index at 0.
    click(form->ToolButton6);
    click(form->ToolButton7);
    EXPECT_EQ(form->CurrentIndex, 0);
}

TEST_F(OpenCommand, ToolbarButtonOpensTheDialogWithTheTimFilter)
{
    start();
    std::string filter;
    ModalAnswers answers({[&](HWND dialog) {
                             // The type box lists the layout's two entries, the first chosen.
                             HWND types = GetDlgItem(dialog, 0x470);  // cmb1
                             filter = driver::TextOf(types);
                             wchar_t entry[128] = {};
                             // Index 1 is the second entry of the type box, appended after the
                             // selected one's text.
                             SendMessageW(types, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(entry));
                             filter += "|" + driver::Narrow(entry);
                             // Closes the dialog so the toolbar command returns.
                             answer::Cancel()(dialog);
                         }},
                         {mainWindow()});
    click(form->ToolButton1);
    EXPECT_EQ(answers.answered(), 1u);
    EXPECT_EQ(filter, "PlayStation TIM file(*.TIM)|すべてのファイル(*.*)");
}

TEST_F(OpenCommand, FileThatCannotBeShownLeavesThePicture)
{
    for (const std::string& chosen : {at("missing.tim"), writeNotTim("refused.tim")}) {
        SCOPED_TRACE(chosen);
        startWithTen();
        // A missing file and a non-TIM file both replace the list with that single entry, yet the
        // picture (width 20) and status stay those of t0.tim.
        open(answer::ChooseFile(chosen));
        EXPECT_EQ(form->FileCount, 1);
        EXPECT_EQ(form->CurrentIndex, 0);
        EXPECT_EQ(entry(0), chosen);
        EXPECT_EQ(pictureWidth(), 20);
        EXPECT_EQ(status(), "(   1/  10) t0.tim");
        // Frees the form so the next iteration's start() builds a fresh one.
        Application->FreeForms();
    }
}

class Drops : public ViewerTest {
protected:
    // Drops these paths onto the main window as the shell does: a drop
    // handle in the shell's layout (DROPFILES and the names in UTF-16, in
    // movable global memory) with WM_DROPFILES. Checks that the window took
    // the message and released the handle.
    void drop(const std::vector<std::string>& paths)
    {
        // Only the change in Released is checked, so earlier handles do not matter.
        const TDropHandleCounts before = DropHandleCounts();
        HDROP handle = CreateDropHandle(paths);
        // A window returns zero from WM_DROPFILES when it has processed it.
        EXPECT_EQ(driver::SendDrop(mainWindow(), handle), 0);
        const TDropHandleCounts after = DropHandleCounts();
        EXPECT_EQ(after.Released - before.Released, 1) << "each drop handle is released exactly once";
    }
};

TEST_F(Drops, ThreeFilesWithTheFirstValid)
{
    start({writeValid("old.tim", 40)});
    const std::vector<std::string> names = {writeValid("a.tim", 11), writeNotTim("b.tim"), writeValid("c.tim", 13)};
    // All three names are listed in drop order, the non-TIM one too, and the first is shown.
    drop(names);
    EXPECT_EQ(form->FileCount, 3);
    EXPECT_EQ(form->CurrentIndex, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(entry(i), names[static_cast<size_t>(i)]);
    EXPECT_EQ(pictureWidth(), 11);
    EXPECT_EQ(status(), "(   1/   3) a.tim");
}

TEST_F(Drops, ThreeFilesWithTheFirstRefused)
{
    start({writeValid("old.tim", 40)});
    drop({writeNotTim("a.tim"), writeValid("b.tim", 12), writeValid("c.tim", 13)});
    EXPECT_EQ(form->FileCount, 3);
    EXPECT_EQ(form->CurrentIndex, 0);
    // The list takes the three names but the picture and status remain old.tim's until a move
    // shows b.tim.
    EXPECT_EQ(pictureWidth(), 40);
    EXPECT_EQ(status(), "(   1/   1) old.tim");
    click(form->ToolButton6);
    EXPECT_EQ(status(), "(   2/   3) b.tim");
}

TEST_F(Drops, JapaneseNamesArriveWhole)
{
    start();
    const std::string name = writeValid("落とした画像.tim", 14);
    drop({name});
    EXPECT_EQ(entry(0), name);
    EXPECT_EQ(pictureWidth(), 14);
    EXPECT_EQ(status(), "(   1/   1) 落とした画像.tim");
}

TEST_F(Drops, FolderIsAnEntryThatCannotBeShown)
{
    start();
    const std::string folder = at("folder.tim");
    std::filesystem::create_directory(std::filesystem::u8path(folder));
    drop({folder});
    EXPECT_EQ(form->FileCount, 1);
    EXPECT_EQ(entry(0), folder);
    // The folder is listed, nothing is drawn and ToolButton2 stays disabled.
    EXPECT_TRUE(form->Image1->Picture->Bitmap->Empty());
    EXPECT_FALSE(form->ToolButton2->Enabled);
}

TEST_F(Drops, NameOverTheBufferIsCut)
{
    start();
    const std::string longName = dir.path() + "\\" + std::string(kNameBufferSize + 20, 'd') + ".tim";
    drop({longName, writeValid("short.tim")});
    EXPECT_EQ(form->FileCount, 2);
    // Cut to kNameBufferSize - 1 characters, leaving room for the terminator.
    EXPECT_EQ(entry(0), longName.substr(0, kNameBufferSize - 1));
    EXPECT_EQ(status(), "");
    click(form->ToolButton6);  // disabled: nothing shown yet
    EXPECT_EQ(form->CurrentIndex, 0);
    // Nothing is shown after the drop, so N6 is what brings the second entry on screen.
    choose(form->N6);
    EXPECT_EQ(status(), "(   2/   2) short.tim");
}

TEST_F(Drops, EmptyDropEmptiesTheList)
{
    if (driver::RunsOnWine())
        GTEST_SKIP() << "Wine's DragQueryFileW counts names past the end of an empty list";
    start({writeValid("old.tim", 40)});
    drop({});
    EXPECT_EQ(form->FileCount, 0);
    EXPECT_EQ(form->CurrentIndex, 0);
    // The list empties but the old picture stays.
    EXPECT_EQ(pictureWidth(), 40);
}
