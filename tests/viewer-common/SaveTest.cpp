// Saving the picture on screen as a BMP file: the Save dialog, the
// overwrite question, and the failure message.

#include <string>
#include <vector>

#include "CaseName.h"
#include "PathHelpers.h"
#include "ReadOnlyFile.h"
#include "ViewerTest.h"

namespace {

using fixture::Bytes;

class Save : public ViewerTest {
protected:
    // A copy of the BMP file image the form holds for the picture on screen.
    Bytes onScreen() const { return Bytes(form->BmpData, form->BmpData + form->BmpSize); }

    // Runs the save command from the File menu with these answers; returns
    // how many were used.
    size_t save(std::vector<ModalAnswer> answers)
    {
        // The answers are queued before the command runs because the dialogs are modal; answers
        // that nothing asked for count as unexpected.
        const auto modal = driver->answer(std::move(answers));
        choose(form->S1);
        EXPECT_EQ(modal->unexpected(), 0);
        return modal->answered();
    }
};

struct ProposalCase {
    const char* name;  // of the case
    const char* picture;
    const char* expected;
    // Skipped where '\\' separates folders, since there ':' and '\\' cannot be part of a file
    // name.
    bool posixOnly = false;  // a name that only a system with '/' alone for folders takes
};

class Proposal : public Save, public testing::WithParamInterface<ProposalCase> {};

} // namespace

TEST_P(Proposal, ReplacesTheLastExtension)
{
    if (GetParam().posixOnly && IsPathSeparator('\\'))
        GTEST_SKIP() << "a name with ':' and '\\' is no file name here";
    start({writeValid(GetParam().picture)});
    FileDialogSeen seen;
    EXPECT_EQ(save({answer::Cancel(&seen)}), 1u);
    // The proposal is the full path in the picture's folder, while the name box holds only the
    // file name.
    EXPECT_EQ(seen.proposal, at(GetParam().expected));
    EXPECT_EQ(seen.nameBox, GetParam().expected) << "the dialog opens in the picture's folder";
}

INSTANTIATE_TEST_SUITE_P(Names, Proposal,
                         testing::Values(ProposalCase{"TwoDots", "a.b.tim", "a.b.bmp"},
                                         ProposalCase{"NoDot", "face", "face.bmp"},
                                         ProposalCase{"ColonAndBackslashInName", "x:y\\z.tim", "x:y\\z.bmp", true}),
                         CaseName());

TEST_F(Save, NewFileHoldsTheImageOnScreen)
{
    start({writeValid("pic.tim", 7, 3)});
    const std::string target = at("new.bmp");
    EXPECT_EQ(save({answer::ChooseFile(target)}), 1u);
    // The saved file must equal the on-screen image byte for byte and be exactly BmpSize long.
    EXPECT_EQ(readFile(target), onScreen());
    EXPECT_EQ(static_cast<int32_t>(readFile(target).size()), form->BmpSize);
}

TEST_F(Save, NameWithoutExtensionGetsBmp)
{
    start({writeValid("pic.tim", 7, 3)});
    EXPECT_EQ(save({answer::ChooseFile(at("plain"))}), 1u);
    EXPECT_EQ(readFile(at("plain.bmp")), onScreen());
}

TEST_F(Save, ExistingFileAsksFirst)
{
    start({writeValid("pic.tim", 7, 3)});
    const std::string target = at("old.bmp");
    writeFile(target, Bytes{1, 2, 3});

    BoxSeen seen;
    // Answering No leaves the old bytes in place; the second save answers Yes and overwrites them.
    EXPECT_EQ(save({answer::ChooseFile(target), answer::Press(BoxButton::No, &seen)}), 2u);
    EXPECT_EQ(seen.text, "'" + target + "'はすでに存在します。\n上書きしますか？");
    EXPECT_EQ(seen.caption, "上書き確認");
    EXPECT_TRUE(seen.firstIsDefault);
    EXPECT_TRUE(seen.ownerBlocked) << "the box is modal over the main window";
    EXPECT_EQ(readFile(target), (Bytes{1, 2, 3}));

    EXPECT_EQ(save({answer::ChooseFile(target), answer::Press(BoxButton::Yes, &seen)}), 2u);
    EXPECT_EQ(readFile(target), onScreen());
}

TEST_F(Save, ReadOnlyTargetShowsTheFailure)
{
    start({writeValid("pic.tim", 7, 3)});
    const std::string target = at("locked.bmp");
    writeFile(target, Bytes{9, 9});
    ReadOnlyFile lock(target);
    ASSERT_TRUE(lock.ok());

    BoxSeen question;
    BoxSeen failure;
    const std::string before = status();
    // Three answers: the file name, Yes to the overwrite question, then Ok on the failure box; the
    // file and the status line are left unchanged.
    EXPECT_EQ(save({answer::ChooseFile(target), answer::Press(BoxButton::Yes, &question),
                    answer::Press(BoxButton::Ok, &failure)}),
              3u);
    EXPECT_EQ(failure.text, "'" + target + "'に書き込めませんでした。");
    EXPECT_EQ(failure.caption, "保存エラー");
    EXPECT_EQ(readFile(target), (Bytes{9, 9}));
    EXPECT_EQ(status(), before);
}

TEST_F(Save, AfterAFailedMoveSavesThePictureOnScreen)
{
    start({writeValid("a.tim", 5), writeNotTim("b.tim")});
    const Bytes first = onScreen();
    // b.tim cannot be shown: the proposal follows the current entry, but the saved bytes are
    // a.tim's image, which is still on screen.
    click(form->ToolButton6);
    ASSERT_EQ(form->CurrentIndex, 1);
    FileDialogSeen seen;
    const std::string target = at("out.bmp");
    EXPECT_EQ(save({answer::ChooseFile(target, &seen)}), 1u);
    EXPECT_EQ(seen.proposal, at("b.bmp"));
    EXPECT_EQ(readFile(target), first);
}

TEST_F(Save, NothingBeforeAnyPictureWasShown)
{
    // With no entries, or only one that cannot be shown, no dialog opens, so no answer is used.
    for (const std::vector<std::string>& names : {std::vector<std::string>{}, {writeNotTim("bad.tim")}}) {
        start(names);
        EXPECT_EQ(save({}), 0u);
        Application->FreeForms();
    }
}

TEST_F(Save, ProposalTooLongForTheBufferIsShortened)
{
    const std::string folder = at("");
    // Padded so the entry is exactly kNameBufferSize - 1 characters long, with no extension.
    const std::string longEntry = folder + std::string(kNameBufferSize - 1 - folder.size(), 'p');
    ASSERT_EQ(longEntry.size(), kNameBufferSize - 1);
    start({writeValid("a.tim"), longEntry});
    click(form->ToolButton6);
    ASSERT_EQ(form->CurrentIndex, 1);
    FileDialogSeen seen;
    EXPECT_EQ(save({answer::Cancel(&seen)}), 1u);
    // The proposal keeps kNameBufferSize - 5 characters and adds ".bmp", so it is also
    // kNameBufferSize - 1 long; if the buffer were 260, 255 characters plus 4 would give 259.
    EXPECT_EQ(seen.proposal, longEntry.substr(0, kNameBufferSize - 5) + ".bmp");
}
