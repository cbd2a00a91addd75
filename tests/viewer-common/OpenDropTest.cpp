// The Open dialog and files dropped from a file manager.

#include <filesystem>
#include <string>
#include <vector>

#include "OpenDropFixture.h"

TEST_F(OpenCommand, CancelChangesNothing)
{
    startWithTen();
    // Moving to index 1 first means a Cancel that reset the list would be caught.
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
    // The list holds only the chosen file, so both next and forward stay at 0.
    EXPECT_EQ(entry(1), "<none>");
    EXPECT_EQ(pictureWidth(), 33);
    EXPECT_EQ(status(), "(   1/   1) chosen.tim");
    click(form->ToolButton6);
    click(form->ToolButton7);
    EXPECT_EQ(form->CurrentIndex, 0);
}

TEST_F(OpenCommand, FileThatCannotBeShownLeavesThePicture)
{
    // Both a missing path and a file that is not a TIM replace the list with one entry, but the
    // old picture and its status line stay.
    for (const std::string& chosen : {at("missing.tim"), writeNotTim("refused.tim")}) {
        SCOPED_TRACE(chosen);
        startWithTen();
        open(answer::ChooseFile(chosen));
        EXPECT_EQ(form->FileCount, 1);
        EXPECT_EQ(form->CurrentIndex, 0);
        EXPECT_EQ(entry(0), chosen);
        EXPECT_EQ(pictureWidth(), 20);
        EXPECT_EQ(status(), "(   1/  10) t0.tim");
        Application->FreeForms();
    }
}

TEST_F(Drops, ThreeFilesWithTheFirstValid)
{
    start({writeValid("old.tim", 40)});
    const std::vector<std::string> names = {writeValid("a.tim", 11), writeNotTim("b.tim"), writeValid("c.tim", 13)};
    // A drop replaces the list with the dropped paths in their order and shows the first one.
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
    // When the first dropped file is refused, the old picture and status stay until a move shows a
    // new entry with the new count.
    drop({writeNotTim("a.tim"), writeValid("b.tim", 12), writeValid("c.tim", 13)});
    EXPECT_EQ(form->FileCount, 3);
    EXPECT_EQ(form->CurrentIndex, 0);
    EXPECT_EQ(pictureWidth(), 40);
    EXPECT_EQ(status(), "(   1/   1) old.tim");
    click(form->ToolButton6);
    EXPECT_EQ(status(), "(   2/   3) b.tim");
}

TEST_F(Drops, JapaneseNamesArriveWhole)
{
    start();
    // A UTF-8 name must survive the drop and show in the status line unchanged.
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
    // A folder named like a TIM becomes an entry that shows nothing, and ToolButton2 stays
    // disabled.
    std::filesystem::create_directory(std::filesystem::u8path(folder));
    drop({folder});
    EXPECT_EQ(form->FileCount, 1);
    EXPECT_EQ(entry(0), folder);
    EXPECT_TRUE(form->Image1->Picture->Bitmap->Empty());
    EXPECT_FALSE(form->ToolButton2->Enabled);
}

TEST_F(Drops, NameOverTheBufferIsCut)
{
    start();
    // A name longer than the buffer is kept as its first kNameBufferSize - 1 characters; nothing
    // has been shown, so the status line is empty and only the menu item N6 moves.
    const std::string longName = at(std::string(kNameBufferSize + 20, 'd') + ".tim");
    drop({longName, writeValid("short.tim")});
    EXPECT_EQ(form->FileCount, 2);
    EXPECT_EQ(entry(0), longName.substr(0, kNameBufferSize - 1));
    EXPECT_EQ(status(), "");
    click(form->ToolButton6);  // disabled: nothing shown yet
    EXPECT_EQ(form->CurrentIndex, 0);
    choose(form->N6);
    EXPECT_EQ(status(), "(   2/   2) short.tim");
}
