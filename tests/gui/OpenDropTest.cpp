// The Open dialog and files dropped from a file manager.

#include <filesystem>

#include <QDialog>
#include <QDropEvent>
#include <QFileDialog>
#include <QMainWindow>
#include <QMimeData>
#include <QUrl>

#include "ViewerFixture.h"

namespace {

ModalAnswers::Answer cancel()
{
    // Rejects the modal as a QDialog, the way Cancel closes it.
    return [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); };
}

} // namespace

class OpenCommand : public ViewerTest {
protected:
    // Ten valid entries, the first on screen.
    void startWithTen()
    {
        std::vector<std::string> names;
        // Widths 20 to 29 let pictureWidth tell which entry is on screen.
        for (int i = 0; i < 10; ++i)
            names.push_back(writeValid("t" + std::to_string(i) + ".tim", static_cast<int16_t>(20 + i)));
        start(names);
    }
    void open(const ModalAnswers::Answer& answer)
    {
        // The answer covers only the modal that choosing N2 opens; the checks require exactly one
        // modal and no others.
        ModalAnswers answers({answer});
        choose(form->N2);
        EXPECT_EQ(answers.answered(), 1u);
        EXPECT_EQ(answers.unexpected(), 0);
    }
};

TEST_F(OpenCommand, CancelChangesNothing)
{
    startWithTen();
    // One step forward first, so the test can see that cancelling keeps a position other than 0.
    click(form->ToolButton6);
    open(cancel());
    EXPECT_EQ(form->FileCount, 10);
    EXPECT_EQ(form->CurrentIndex, 1);
    EXPECT_EQ(pictureWidth(), 21);
    EXPECT_EQ(status(), "(   2/  10) t1.tim");
}

TEST_F(OpenCommand, ValidFileReplacesTheList)
{
    startWithTen();
    const std::string chosen = writeValid("chosen.tim", 33);
    open(chooseFile(chosen));
    EXPECT_EQ(form->FileCount, 1);
    EXPECT_EQ(form->CurrentIndex, 0);
    EXPECT_EQ(entry(0), chosen);
    EXPECT_EQ(entry(1), "<none>");
    EXPECT_EQ(pictureWidth(), 33);
    EXPECT_EQ(status(), "(   1/   1) chosen.tim");
    // With one entry neither click can move away from index 0.
    click(form->ToolButton6);
    click(form->ToolButton7);
    EXPECT_EQ(form->CurrentIndex, 0);
}

TEST_F(OpenCommand, FileThatCannotBeShownLeavesThePicture)
{
    // The list is still replaced by the chosen name, but the picture and status stay those of t0,
    // so the status still counts ten.
    for (const std::string& chosen : {dir / "missing.tim", writeNotTim("refused.tim")}) {
        SCOPED_TRACE(chosen);
        startWithTen();
        open(chooseFile(chosen));
        EXPECT_EQ(form->FileCount, 1);
        EXPECT_EQ(form->CurrentIndex, 0);
        EXPECT_EQ(entry(0), chosen);
        EXPECT_EQ(pictureWidth(), 20);
        EXPECT_EQ(status(), "(   1/  10) t0.tim");
        // Frees the form so the next pass starts from a fresh window.
        Application->FreeForms();
    }
}

class Drops : public ViewerTest {
protected:
    // Drops these paths onto the window; returns whether it was taken and as what.
    Qt::DropAction drop(const std::vector<std::string>& paths)
    {
        // setUrls puts the paths on the data as a file URL list, the form a file manager drops.
        QMimeData mime;
        QList<QUrl> urls;
        for (const std::string& path : paths)
            urls << QUrl::fromLocalFile(QString::fromStdString(path));
        mime.setUrls(urls);
        return dropOnWindow(mime);
    }
};

TEST_F(Drops, ThreeFilesWithTheFirstValid)
{
    start({writeValid("old.tim", 40)});
    const std::vector<std::string> names = {writeValid("a.tim", 11), writeNotTim("b.tim"), writeValid("c.tim", 13)};
    EXPECT_EQ(drop(names), Qt::CopyAction);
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
    // A refused first entry leaves the old picture and status, although the list is already the
    // three new names; the next move reaches b.tim.
    EXPECT_EQ(drop({writeNotTim("a.tim"), writeValid("b.tim", 12), writeValid("c.tim", 13)}), Qt::CopyAction);
    EXPECT_EQ(form->FileCount, 3);
    EXPECT_EQ(form->CurrentIndex, 0);
    EXPECT_EQ(pictureWidth(), 40);
    EXPECT_EQ(status(), "(   1/   1) old.tim");
    click(form->ToolButton6);
    EXPECT_EQ(status(), "(   2/   3) b.tim");
}

TEST_F(Drops, FolderIsAnEntryThatCannotBeShown)
{
    start();
    const std::string folder = dir / "folder.tim";
    std::filesystem::create_directory(folder);
    EXPECT_EQ(drop({folder}), Qt::CopyAction);
    EXPECT_EQ(form->FileCount, 1);
    EXPECT_EQ(entry(0), folder);
    // The folder stays in the list; the bitmap is empty and ToolButton2 stays disabled.
    EXPECT_TRUE(form->Image1->Picture->Bitmap->Empty());
    EXPECT_FALSE(form->ToolButton2->Enabled);
}

TEST_F(Drops, NameOverTheBufferIsCut)
{
    start();
    const std::string longName = dir.path() + "/" + std::string(kNameBufferSize + 20, 'd') + ".tim";
    EXPECT_EQ(drop({longName, writeValid("short.tim")}), Qt::CopyAction);
    EXPECT_EQ(form->FileCount, 2);
    // Only the first kNameBufferSize - 1 bytes of the name are kept.
    EXPECT_EQ(entry(0), longName.substr(0, kNameBufferSize - 1));
    EXPECT_EQ(status(), "");
    // Nothing is shown yet, so the click moves nothing, while choosing N6 still steps on to
    // short.tim.
    click(form->ToolButton6);  // disabled: nothing shown yet
    EXPECT_EQ(form->CurrentIndex, 0);
    choose(form->N6);
    EXPECT_EQ(status(), "(   2/   2) short.tim");
}
