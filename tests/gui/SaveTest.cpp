// Saving the picture on screen as a BMP file.

#include <ostream>

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ImmutableFile.h"
#include "ViewerFixture.h"

namespace {

using fixture::Bytes;

// Fixture for the save command. Its helpers compare a written file with the form's BMP buffer.
class Save : public ViewerTest {
protected:
    // Copies BmpSize bytes starting at BmpData: the bytes a successful save should write.
    Bytes onScreen() const { return Bytes(form->BmpData, form->BmpData + form->BmpSize); }

    // Runs the save command with these answers; returns how many were used.
    size_t save(std::vector<ModalAnswers::Answer> answers)
    {
        // Made before choose, so its timer is already polling inside the nested loops of the
        // dialogs the command opens. It is destroyed on return, after the counts have been read.
        ModalAnswers modal(std::move(answers));
        choose(form->S1);
        EXPECT_EQ(modal.unexpected(), 0);
        return modal.answered();
    }
};

// An empty path cancels the dialog. If proposal is given, it gets the dialog's first selected file
// before the answer.
ModalAnswers::Answer saveAs(const std::string& path, std::string* proposal = nullptr)
{
    return [path, proposal](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            ADD_FAILURE() << "expected the save dialog";
            modal->close();
            return;
        }
        if (proposal != nullptr)
            *proposal = dialog->selectedFiles().value(0).toStdString();
        if (path.empty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(QString::fromStdString(path));
        static_cast<QDialog*>(dialog)->accept();
    };
}

struct BoxSeen {
    std::string text;
    std::string caption;
    // True only when the box names a default button and that button is Yes.
    bool yesIsDefault = false;
};

// seen must be non-null; it is written before any button is pressed.
ModalAnswers::Answer answerBox(QMessageBox::StandardButton button, BoxSeen* seen)
{
    return [button, seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            ADD_FAILURE() << "expected a message box";
            modal->close();
            return;
        }
        seen->text = box->text().toStdString();
        seen->caption = box->windowTitle().toStdString();
        seen->yesIsDefault = box->defaultButton() != nullptr && static_cast<QAbstractButton*>(box->defaultButton()) == box->button(QMessageBox::Yes);
        QAbstractButton* pressed = box->button(button);
        if (pressed == nullptr) {
            ADD_FAILURE() << "the box has no such button: " << seen->text;
            pressed = box->buttons().value(0);
        }
        pressed->click();
    };
}

struct ProposalCase {
    const char* label;
    const char* name;
    const char* expected;
};

// Prints only the label, so a failing case is shown by name.
std::ostream& operator<<(std::ostream& os, const ProposalCase& c)
{
    return os << c.label;
}

class Proposal : public Save, public testing::WithParamInterface<ProposalCase> {};

} // namespace

// Only the last extension changes: a.b.tim becomes a.b.bmp, face gains .bmp, and a colon or
// backslash in the name stays as it is.
TEST_P(Proposal, ReplacesTheLastExtension)
{
    start({writeValid(GetParam().name)});
    std::string proposal;
    EXPECT_EQ(save({saveAs("", &proposal)}), 1u);
    EXPECT_EQ(proposal, dir / GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, Proposal,
                         testing::Values(ProposalCase{"TwoDots", "a.b.tim", "a.b.bmp"},
                                         ProposalCase{"NoDot", "face", "face.bmp"},
                                         ProposalCase{"ColonAndBackslashInName", "x:y\\z.tim", "x:y\\z.bmp"}),
                         [](const testing::TestParamInfo<ProposalCase>& info) { return std::string(info.param.label); });

TEST_F(Save, NewFileHoldsTheImageOnScreen)
{
    start({writeValid("pic.tim", 7, 3)});
    const std::string target = dir / "new.bmp";
    EXPECT_EQ(save({saveAs(target)}), 1u);
    EXPECT_EQ(readFile(target), onScreen());
    EXPECT_EQ(static_cast<int32_t>(readFile(target).size()), form->BmpSize);
}

TEST_F(Save, ExistingFileAsksFirst)
{
    start({writeValid("pic.tim", 7, 3)});
    const std::string target = dir / "old.bmp";
    writeFile(target, Bytes{1, 2, 3});

    BoxSeen seen;
    // Two modals open in turn: the save dialog, then the overwrite question. Answering No must
    // leave the old three bytes untouched.
    EXPECT_EQ(save({saveAs(target), answerBox(QMessageBox::No, &seen)}), 2u);
    EXPECT_EQ(seen.text, "'" + target + "'はすでに存在します。\n上書きしますか？");
    EXPECT_EQ(seen.caption, "上書き確認");
    EXPECT_TRUE(seen.yesIsDefault);
    EXPECT_EQ(readFile(target), (Bytes{1, 2, 3}));

    EXPECT_EQ(save({saveAs(target), answerBox(QMessageBox::Yes, &seen)}), 2u);
    EXPECT_EQ(readFile(target), onScreen());
}

TEST_F(Save, ReadOnlyTargetShowsTheFailure)
{
    start({writeValid("pic.tim", 7, 3)});
    const std::string target = dir / "locked.bmp";
    writeFile(target, Bytes{9, 9});
    // Makes the file immutable rather than only read-only, so even a process that may write
    // anything cannot replace it.
    ImmutableFile lock(target);
    ASSERT_TRUE(lock.ok());

    BoxSeen question;
    BoxSeen failure;
    const std::string before = status();
    // Three modals: the save dialog, Yes to the overwrite question, then Ok on the failure box.
    EXPECT_EQ(save({saveAs(target), answerBox(QMessageBox::Yes, &question), answerBox(QMessageBox::Ok, &failure)}),
              3u);
    EXPECT_EQ(failure.text, "'" + target + "'に書き込めませんでした。");
    EXPECT_EQ(readFile(target), (Bytes{9, 9}));
    EXPECT_EQ(status(), before);
}

TEST_F(Save, AfterAFailedMoveSavesThePictureOnScreen)
{
    // Moving to b.tim fails because it is not a TIM file, yet CurrentIndex becomes 1. The proposal
    // follows that index (b.bmp), while the bytes written are still a.tim's picture.
    start({writeValid("a.tim", 5), writeNotTim("b.tim")});
    const Bytes first = onScreen();
    click(form->ToolButton6);
    ASSERT_EQ(form->CurrentIndex, 1);
    std::string proposal;
    const std::string target = dir / "out.bmp";
    EXPECT_EQ(save({saveAs(target, &proposal)}), 1u);
    EXPECT_EQ(proposal, dir / "b.bmp");
    EXPECT_EQ(readFile(target), first);
}

TEST_F(Save, NothingBeforeAnyPictureWasShown)
{
    // Covers no files at all and a single unreadable file. In both cases no picture was shown, so
    // save opens no modal. FreeForms between runs lets start build fresh forms.
    for (const std::vector<std::string>& names : {std::vector<std::string>{}, {writeNotTim("bad.tim")}}) {
        start(names);
        EXPECT_EQ(save({}), 0u);
        Application->FreeForms();
    }
}

TEST_F(Save, ProposalTooLongForTheBufferIsShortened)
{
    // Builds an entry kNameBufferSize - 1 long: the directory, a slash, and p's filling the rest.
    // With a buffer of 260 and a 20-character directory, that is 238 p's and 259 characters in
    // all.
    const std::string longEntry = dir.path() + "/" + std::string(kNameBufferSize - 1 - dir.path().size() - 1, 'p');
    ASSERT_EQ(longEntry.size(), kNameBufferSize - 1);
    start({writeValid("a.tim"), longEntry});
    click(form->ToolButton6);
    ASSERT_EQ(form->CurrentIndex, 1);
    std::string proposal;
    EXPECT_EQ(save({saveAs("", &proposal)}), 1u);
    // The proposal keeps kNameBufferSize - 5 characters and adds the 4 of .bmp. That makes
    // kNameBufferSize - 1 characters, leaving room for the terminator.
    EXPECT_EQ(proposal, longEntry.substr(0, kNameBufferSize - 5) + ".bmp");
}
