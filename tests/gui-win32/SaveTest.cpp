// Saving the picture on screen as a BMP file: the system's Save dialog, the
// overwrite question in a message box, and the failure message.

#include <ostream>

#include "ViewerFixture.h"

namespace {

using fixture::Bytes;

class Save : public ViewerTest {
protected:
    // The saved file is compared byte for byte with these BmpSize bytes of the picture on screen.
    Bytes onScreen() const { return Bytes(form->BmpData, form->BmpData + form->BmpSize); }

    // Runs the save command from the File menu with these answers; returns
    // how many were used.
    size_t save(std::vector<ModalAnswers::Answer> answers)
    {
        // The main window is ignored because it returns to the front after each modal window
        // closes.
        ModalAnswers modal(std::move(answers), {mainWindow()});
        choose(form->S1);
        EXPECT_EQ(modal.unexpected(), 0);
        return modal.answered();
    }
    // Confirms path in the Save dialog; proposal receives the name the
    // command handed to the dialog, shown receives the dialog's name box.
    ModalAnswers::Answer saveAs(const std::string& path, std::string* proposal = nullptr, std::string* shown = nullptr)
    {
        // Captures this, so the Answer must run while the fixture lives; FileName is read while
        // the dialog is up, i.e. what the command set before showing it. An empty path cancels the
        // dialog.
        return [this, path, proposal, shown](HWND dialog) {
            if (proposal != nullptr)
                *proposal = form->SaveDialog1->FileName;
            if (path.empty())
                answer::Cancel(shown)(dialog);
            else
                answer::ChooseFile(path, shown)(dialog);
        };
    }
};

// A file this program cannot replace while the object lives: read-only.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path) : path_(driver::Wide(path))
    {
        // ok() reports whether the attribute was set; the destructor resets it to normal so the
        // file can be replaced or deleted afterwards.
        ok_ = SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY) != FALSE;
    }
    ~ReadOnlyFile() { SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL); }
    bool ok() const { return ok_; }

private:
    std::wstring path_;
    bool ok_;
};

// label names the test case, name is the TIM file written, expected is the proposed BMP name.
struct ProposalCase {
    const char* label;
    const char* name;
    const char* expected;
};

// Lets the test framework print a case by its label.
std::ostream& operator<<(std::ostream& os, const ProposalCase& c)
{
    return os << c.label;
}

class Proposal : public Save, public testing::WithParamInterface<ProposalCase> {};

} // namespace

TEST_P(Proposal, ReplacesTheLastExtension)
{
    start({writeValid(GetParam().name)});
    std::string proposal;
    std::string shown;
    EXPECT_EQ(save({saveAs("", &proposal, &shown)}), 1u);
    // Only the last extension is replaced ("a.b.tim" gives "a.b.bmp"), and a name without one gets
    // ".bmp" added.
    EXPECT_EQ(proposal, at(GetParam().expected));
    // The name box shows only the name, without the folder the proposal carries.
    EXPECT_EQ(shown, GetParam().expected) << "the dialog opens in the picture's folder";
}

INSTANTIATE_TEST_SUITE_P(Names, Proposal,
                         testing::Values(ProposalCase{"TwoDots", "a.b.tim", "a.b.bmp"},
                                         ProposalCase{"NoDot", "face", "face.bmp"}),
                         [](const testing::TestParamInfo<ProposalCase>& info) { return std::string(info.param.label); });

TEST_F(Save, NewFileHoldsTheImageOnScreen)
{
    start({writeValid("pic.tim", 7, 3)});
    const std::string target = at("new.bmp");
    EXPECT_EQ(save({saveAs(target)}), 1u);
    EXPECT_EQ(readFile(target), onScreen());
    EXPECT_EQ(static_cast<int32_t>(readFile(target).size()), form->BmpSize);
}

TEST_F(Save, NameWithoutExtensionGetsBmp)
{
    start({writeValid("pic.tim", 7, 3)});
    EXPECT_EQ(save({saveAs(at("plain"))}), 1u);
    EXPECT_EQ(readFile(at("plain.bmp")), onScreen());
}

TEST_F(Save, ExistingFileAsksFirst)
{
    start({writeValid("pic.tim", 7, 3)});
    const std::string target = at("old.bmp");
    writeFile(target, Bytes{1, 2, 3});

    answer::BoxSeen seen;
    // Two modal windows each time: the Save dialog, then the overwrite question; answering No
    // leaves the old bytes.
    EXPECT_EQ(save({saveAs(target), answer::PressButton(IDNO, &seen)}), 2u);
    EXPECT_EQ(seen.text, "'" + target + "'はすでに存在します。\n上書きしますか？");
    EXPECT_EQ(seen.caption, "上書き確認");
    EXPECT_TRUE(seen.firstIsDefault);
    EXPECT_TRUE(seen.ownerDisabled) << "the box is modal over the main window";
    EXPECT_EQ(readFile(target), (Bytes{1, 2, 3}));

    EXPECT_EQ(save({saveAs(target), answer::PressButton(IDYES, &seen)}), 2u);
    EXPECT_EQ(readFile(target), onScreen());
}

TEST_F(Save, ReadOnlyTargetShowsTheFailure)
{
    start({writeValid("pic.tim", 7, 3)});
    const std::string target = at("locked.bmp");
    writeFile(target, Bytes{9, 9});
    ReadOnlyFile lock(target);
    ASSERT_TRUE(lock.ok());

    answer::BoxSeen question;
    answer::BoxSeen failure;
    const std::string before = status();
    // Three modal windows: the dialog, the overwrite question answered Yes, then the failure box;
    // the status line keeps its text.
    EXPECT_EQ(save({saveAs(target), answer::PressButton(IDYES, &question), answer::PressButton(IDOK, &failure)}), 3u);
    EXPECT_EQ(failure.text, "'" + target + "'に書き込めませんでした。");
    EXPECT_EQ(failure.caption, "保存エラー");
    EXPECT_EQ(readFile(target), (Bytes{9, 9}));
    EXPECT_EQ(status(), before);
}

TEST_F(Save, AfterAFailedMoveSavesThePictureOnScreen)
{
    start({writeValid("a.tim", 5), writeNotTim("b.tim")});
    const Bytes first = onScreen();
    click(form->ToolButton6);
    ASSERT_EQ(form->CurrentIndex, 1);
    std::string proposal;
    const std::string target = at("out.bmp");
    EXPECT_EQ(save({saveAs(target, &proposal)}), 1u);
    // The proposal follows the current entry, b.tim, while the bytes saved are still a.tim's
    // picture.
    EXPECT_EQ(proposal, at("b.bmp"));
    EXPECT_EQ(readFile(target), first);
}

TEST_F(Save, NothingBeforeAnyPictureWasShown)
{
    for (const std::vector<std::string>& names : {std::vector<std::string>{}, {writeNotTim("bad.tim")}}) {
        start(names);
        // With nothing ever shown, neither the empty list nor a lone invalid file opens any
        // dialog, so no answer is used.
        EXPECT_EQ(save({}), 0u);
        Application->FreeForms();
    }
}

TEST_F(Save, ProposalTooLongForTheBufferIsShortened)
{
    const std::string folder = dir.path() + "\\";
    // Makes the whole entry exactly kNameBufferSize - 1 characters long, the most the buffer
    // holds.
    const std::string longEntry = folder + std::string(kNameBufferSize - 1 - folder.size(), 'p');
    ASSERT_EQ(longEntry.size(), kNameBufferSize - 1);
    start({writeValid("a.tim"), longEntry});
    click(form->ToolButton6);
    ASSERT_EQ(form->CurrentIndex, 1);
    std::string proposal;
    EXPECT_EQ(save({saveAs("", &proposal)}), 1u);
    // Keeps kNameBufferSize - 5 characters and adds the four of ".bmp", giving kNameBufferSize - 1
    // again.
    EXPECT_EQ(proposal, longEntry.substr(0, kNameBufferSize - 5) + ".bmp");
}
