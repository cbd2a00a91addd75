// Names as the file system gives them: long paths in Japanese and names
// whose bytes are not UTF-8, from the command line, the Open dialog, drops
// and the save proposal.

#include <filesystem>

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

#include "CaseName.h"
#include "UriList.h"
#include "ViewerFixture.h"

namespace {

// "caf\xE9": é in Latin-1, which is no UTF-8.
const std::string kLatin1Name = "caf\xE9";

class Names : public ViewerTest {
protected:
    // A picture below a chain of Japanese folders, its path at least
    // minBytes long (every character of the folder names takes 3 bytes).
    std::string writeDeepJapanese(size_t minBytes, int16_t width)
    {
        std::string folder = dir.path();
        for (int level = 0; folder.size() + 20 < minBytes; ++level) {
            folder += "/とても長い日本語のフォルダの名前" + std::to_string(level);
            std::filesystem::create_directory(folder);
        }
        const std::string path = folder + "/画像.tim";
        writeFile(path, fixture::tim16(width, 2, std::vector<uint16_t>(static_cast<size_t>(width) * 2, 0x7FFF)));
        return path;
    }

    Qt::DropAction dropUriList(const QByteArray& list)
    {
        QMimeData mime;
        mime.setData("text/uri-list", list);
        return DropOnWindow(form, mime);
    }

    static QByteArray fileUri(const std::string& path)
    {
        return "file://" + QByteArray::fromStdString(path).toPercentEncoding("/") + "\r\n";
    }

    void expectShown(const std::string& path, int width, const std::string& baseName)
    {
        EXPECT_EQ(form->FileCount, 1);
        EXPECT_EQ(entry(0), path);
        EXPECT_EQ(pictureWidth(), width);
        // The status line's text as the component holds it: bytes that
        // are no UTF-8 show as a replacement character but stay as they are.
        EXPECT_EQ(std::string(form->Label1->Caption), "(   1/   1) " + baseName);
    }
};

} // namespace

TEST_F(Names, DeepJapanesePathOpensFromTheCommandLine)
{
    const std::string path = writeDeepJapanese(300, 31);
    ASSERT_GE(path.size(), 300u);
    start({path});
    expectShown(path, 31, "画像.tim");
    EXPECT_EQ(QtWidget(form->Label1)->text(), QString::fromUtf8("(   1/   1) 画像.tim"));
}

TEST_F(Names, DeepJapanesePathOpensFromTheOpenDialog)
{
    const std::string path = writeDeepJapanese(300, 32);
    start();
    ModalAnswers answers({chooseFile(path)});
    choose(form->N2);
    EXPECT_EQ(answers.answered(), 1u);
    expectShown(path, 32, "画像.tim");
}

TEST_F(Names, DeepJapanesePathOpensFromADrop)
{
    const std::string path = writeDeepJapanese(300, 33);
    start();
    EXPECT_EQ(dropUriList(fileUri(path)), Qt::CopyAction);
    expectShown(path, 33, "画像.tim");
}

// Far below the longest name the system takes, far beyond the old 255.
TEST_F(Names, PathOfAThousandBytesOpensFromADrop)
{
    const std::string path = writeDeepJapanese(1000, 34);
    start();
    EXPECT_EQ(dropUriList(fileUri(path)), Qt::CopyAction);
    expectShown(path, 34, "画像.tim");
}

TEST_F(Names, NameThatIsNotUtf8OpensFromTheCommandLine)
{
    const std::string path = writeValid(kLatin1Name + ".tim", 21);
    start({path});
    expectShown(path, 21, kLatin1Name + ".tim");
    // Shown as the file system decodes it: the stray byte as a replacement
    // character, never guessed as another encoding.
    EXPECT_EQ(QtWidget(form->Label1)->text(), QString::fromUtf8("(   1/   1) caf\uFFFD.tim"));
}

TEST_F(Names, NameThatIsNotUtf8OpensFromADrop)
{
    const std::string path = writeValid(kLatin1Name + ".tim", 22);
    start();
    EXPECT_EQ(dropUriList(fileUri(path)), Qt::CopyAction);
    expectShown(path, 22, kLatin1Name + ".tim");
}

// A name that looks like markup is shown character for character, as wide
// as a label of plain text measures it, not as bold text over two lines.
TEST_F(Names, NameThatLooksLikeMarkupIsShownAsItIs)
{
    const std::string name = "<b>bold<br>name.tim";
    const std::string path = writeValid(name, 23);
    start({path});
    expectShown(path, 23, name);
    const QLabel* shown = QtWidget(form->Label1);
    QLabel literal(shown->text());
    literal.setTextFormat(Qt::PlainText);
    literal.setFont(shown->font());
    EXPECT_EQ(shown->width(), literal.sizeHint().width());
    EXPECT_LT(shown->height(), 2 * QFontMetrics(shown->font()).height());
}

TEST_F(Names, SaveAcceptedUnchangedWritesTheProposedBytes)
{
    start({writeValid(kLatin1Name + ".tim", 23)});
    ModalAnswers answers({[](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            ADD_FAILURE() << "expected the save dialog";
            modal->close();
            return;
        }
        static_cast<QDialog*>(dialog)->accept();
    }});
    choose(form->S1);
    EXPECT_EQ(answers.answered(), 1u);
    EXPECT_EQ(answers.unexpected(), 0);
    const std::string target = dir / (kLatin1Name + ".bmp");
    EXPECT_EQ(readFile(target), fixture::Bytes(form->BmpData, form->BmpData + form->BmpSize));
    EXPECT_FALSE(std::filesystem::exists(dir / "caf\xEF\xBF\xBD.bmp"));
}

namespace {

struct UriListCase {
    const char* name;
    const char* list;
    std::vector<std::string> expected;
};

class UriList : public testing::TestWithParam<UriListCase> {};

} // namespace

TEST_P(UriList, GivesTheLocalFilesAsBytes)
{
    EXPECT_EQ(LocalFilesOfUriList(QByteArray(GetParam().list)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UriList,
    testing::Values(
        UriListCase{"PlainPath", "file:///tmp/a.tim\r\n", {"/tmp/a.tim"}},
        UriListCase{"PercentBytesStayBytes", "file:///tmp/caf%E9.tim\r\n", {"/tmp/caf\xE9.tim"}},
        UriListCase{"EncodedSpaceAndPercent", "file:///tmp/a%20b%25.tim\r\n", {"/tmp/a b%.tim"}},
        UriListCase{"BrokenPercentStays", "file:///tmp/100%.tim\r\nfile:///a%4\r\n", {"/tmp/100%.tim", "/a%4"}},
        UriListCase{"Localhost", "file://localhost/tmp/a.tim\r\n", {"/tmp/a.tim"}},
        UriListCase{"OtherHostIsLeftOut", "file://elsewhere/tmp/a.tim\r\n", {}},
        UriListCase{"CommentsAndOtherSchemes", "# from a file manager\r\nhttp://x/y.tim\r\nfile:///a\r\n", {"/a"}},
        UriListCase{"ZeroByteIsLeftOut", "file:///tmp/a%00b.tim\r\n", {}},
        UriListCase{"TrailingSlashIsCut", "file:///tmp/folder/\r\nfile:///\r\n", {"/tmp/folder", "/"}},
        UriListCase{"BareLineFeedsAndBlankLines", "file:///a\n\nfile:///b", {"/a", "/b"}},
        UriListCase{"ShortForm", "file:/tmp/a.tim\r\n", {"/tmp/a.tim"}}),
    CaseName());
