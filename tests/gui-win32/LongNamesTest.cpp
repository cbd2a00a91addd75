// Names as long as Windows takes them, counted in UTF-16 units: Japanese
// paths up to MAX_PATH - 1 units, mixed scripts, emoji (surrogate pairs),
// spaces, and a path beyond MAX_PATH, each opened from the command line,
// the Open dialog and a drop, shown in the status line and saved beside
// itself. The files are made and read back through the system's W calls
// with the "\\?\" prefix, independent of the program's own file code.

#include <ostream>

#include "CaseName.h"
#include "NameBuffer.h"
#include "ViewerFixture.h"

namespace {

size_t units(const std::string& text)
{
    return driver::Wide(text).size();
}

std::wstring longForm(const std::string& path)
{
    return L"\\\\?\\" + driver::Wide(path);
}

bool makeFolder(const std::string& path)
{
    return CreateDirectoryW(longForm(path).c_str(), nullptr) != FALSE;
}

bool writeBytes(const std::string& path, const fixture::Bytes& bytes)
{
    HANDLE file = CreateFileW(longForm(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

// The file's bytes, or "missing" when it cannot be opened.
fixture::Bytes readBytes(const std::string& path, bool* missing)
{
    HANDLE file =
        CreateFileW(longForm(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    *missing = file == INVALID_HANDLE_VALUE;
    fixture::Bytes bytes;
    if (*missing)
        return bytes;
    uint8_t block[4096];
    DWORD got = 0;
    while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0)
        bytes.insert(bytes.end(), block, block + got);
    CloseHandle(file);
    return bytes;
}

// text followed by as many pieces as fit in total UTF-16 units once the
// suffix ends it, padded with 'x' to exactly total.
std::string filled(std::string text, const std::string& piece, const std::string& suffix, size_t total)
{
    while (units(text) + units(piece) + units(suffix) <= total)
        text += piece;
    while (units(text) + units(suffix) < total)
        text += 'x';
    return text + suffix;
}

// A path below the scratch folder: folders (made by the test) and the
// picture's name, built from the scratch folder's path.
struct NamedPath {
    std::vector<std::string> folders;
    std::string file;
};

struct NameCase {
    const char* name;
    int16_t width;  // tells the pictures apart
    // The path's pieces, for a scratch folder at base.
    NamedPath (*build)(const std::string& base);
    size_t minUnits;  // the whole path's length at least, in UTF-16 units
    bool beyondMaxPath;
};

// Folders named folderName below base while they leave a name of 40 units
// or more, then a file named prefix, pieces and suffix, making a path of
// exactly total UTF-16 units. Each name stays within 255 bytes in UTF-8,
// which a Linux file system below Wine takes.
NamedPath deepPath(const std::string& base, const std::string& folderName, const std::string& prefix,
                   const std::string& piece, const std::string& suffix, size_t total)
{
    NamedPath path;
    std::string folder = base;
    while (units(folder) + 1 + units(folderName) + 1 + 40 <= total) {
        folder += "\\" + folderName;
        path.folders.push_back(folder);
    }
    path.file = filled(folder + "\\" + prefix, piece, suffix, total);
    return path;
}

const NameCase kNameCases[] = {
    // The path of the report: 120 characters, mostly Japanese.
    {"Japanese120Characters", 41,
     [](const std::string& base) { return deepPath(base, "日本語のフォルダ", "", "長い名前の画像", ".tim", 120); },
     120, false},
    {"JapaneseOfMaxPathLessOne", 42,
     [](const std::string& base) {
         return deepPath(base, "とても長い日本語のフォルダの名前です", "", "日本語のファイル名", ".tim", MAX_PATH - 1);
     },
     MAX_PATH - 1, false},
    {"MixedScripts", 43,
     [](const std::string& base) {
         return deepPath(base, "Ελληνικά Русский 한국어", "", "中文ñandú_עברית_", ".tim", MAX_PATH - 1);
     },
     MAX_PATH - 1, false},
    {"EmojiSurrogatePairs", 44,
     [](const std::string& base) { return deepPath(base, "絵文字🎮🖼😀", "", "🎮🖼😀", ".tim", MAX_PATH - 1); },
     MAX_PATH - 1, false},
    {"Spaces", 45,
     [](const std::string& base) {
         return deepPath(base, " folder  with spaces", "  two  spaces ", "名 前 ", " end.tim", MAX_PATH - 1);
     },
     MAX_PATH - 1, false},
    {"BeyondMaxPath", 46,
     [](const std::string& base) { return deepPath(base, "深いフォルダ😀", "", "画像😀", ".tim", 500); }, 500, true},
};

// Chooses path in the file dialog; when the dialog does not take it and
// stays open (Wine's takes no name beyond MAX_PATH), notes that in refused
// and cancels it.
ModalAnswers::Answer chooseFile(const std::string& path, bool* refused, std::string* proposal = nullptr)
{
    return [path, refused, proposal](HWND dialog) {
        native::ChooseFile(path, proposal)(dialog);
        *refused = IsWindowVisible(dialog) != FALSE;
        if (*refused)
            native::Cancel()(dialog);
    };
}

constexpr const char* kDialogRefuses = "this system's file dialog takes no name beyond MAX_PATH";
// Wine's file dialogs (comdlg32 of Wine 8) stop answering when confirmed
// with a name beyond MAX_PATH, or given one as the Save proposal.
constexpr const char* kWineDialogHangs = "Wine's file dialog hangs on a name beyond MAX_PATH";

class LongNames : public ViewerTest, public testing::WithParamInterface<NameCase> {
protected:
    void SetUp() override
    {
        const NameCase& c = GetParam();
        named_ = c.build(dir.path());
        for (const std::string& folder : named_.folders)
            if (!makeFolder(folder)) {
                if (c.beyondMaxPath)
                    GTEST_SKIP() << "this system makes no folder beyond MAX_PATH";
                FAIL() << "cannot make " << folder;
            }
        path_ = named_.file;
        ASSERT_GE(units(path_), c.minUnits);
        if (!c.beyondMaxPath) {
            ASSERT_LT(units(path_), static_cast<size_t>(MAX_PATH));
        }
        picture_ = fixture::tim16(c.width, 3, std::vector<uint16_t>(static_cast<size_t>(c.width) * 3, 0x1234));
        ASSERT_TRUE(writeBytes(path_, picture_)) << path_;
    }

    // The folders go before the scratch folder's own clean-up, whose calls
    // may not reach beyond MAX_PATH.
    void TearDown() override
    {
        ViewerTest::TearDown();
        DeleteFileW(longForm(path_).c_str());
        DeleteFileW(longForm(saved()).c_str());
        for (auto folder = named_.folders.rbegin(); folder != named_.folders.rend(); ++folder)
            RemoveDirectoryW(longForm(*folder).c_str());
    }

    std::string baseName() const { return path_.substr(path_.rfind('\\') + 1); }
    std::string saved() const { return path_.substr(0, path_.size() - 4) + ".bmp"; }

    void expectShown()
    {
        EXPECT_EQ(form->FileCount, 1);
        EXPECT_EQ(entry(0), path_);
        EXPECT_FALSE(form->Image1->Picture->Bitmap->Empty()) << "the picture did not open";
        if (!form->Image1->Picture->Bitmap->Empty()) {
            EXPECT_EQ(pictureWidth(), GetParam().width);
        }
        EXPECT_EQ(status(), "(   1/   1) " + baseName());
        EXPECT_TRUE(form->ToolButton2->Enabled);
    }

    // Saves with the name the Save dialog proposes, accepted as it is.
    void expectSavedBeside()
    {
        if (GetParam().beyondMaxPath && driver::RunsOnWine())
            GTEST_SKIP() << "saving: " << kWineDialogHangs;
        std::string proposal;
        bool refused = false;
        {
            ModalAnswers answers({chooseFile(saved(), &refused, &proposal)}, {Win32Window(form)});
            choose(form->S1);
            EXPECT_EQ(answers.answered(), 1u);
            EXPECT_EQ(answers.unexpected(), 0);
        }
        if (refused && GetParam().beyondMaxPath)
            GTEST_SKIP() << "saving: " << kDialogRefuses;
        EXPECT_FALSE(refused) << "the Save dialog did not take the name";
        EXPECT_EQ(proposal, saved().substr(saved().rfind('\\') + 1)) << "the name the dialog proposed";
        bool missing = true;
        const fixture::Bytes written = readBytes(saved(), &missing);
        EXPECT_FALSE(missing) << "nothing saved as " << saved();
        EXPECT_EQ(written, fixture::Bytes(form->BmpData, form->BmpData + form->BmpSize));
    }

    std::string path_;
    NamedPath named_;
    fixture::Bytes picture_;
};

} // namespace

TEST_P(LongNames, OpensFromTheCommandLineAndSaves)
{
    start({path_});
    expectShown();
    expectSavedBeside();
}

TEST_P(LongNames, OpensFromTheOpenDialog)
{
    if (GetParam().beyondMaxPath && driver::RunsOnWine())
        GTEST_SKIP() << kWineDialogHangs;
    start();
    bool refused = false;
    {
        ModalAnswers answers({chooseFile(path_, &refused)}, {Win32Window(form)});
        choose(form->N2);
        EXPECT_EQ(answers.answered(), 1u);
        EXPECT_EQ(answers.unexpected(), 0);
    }
    if (refused && GetParam().beyondMaxPath)
        GTEST_SKIP() << kDialogRefuses;
    EXPECT_FALSE(refused) << "the Open dialog did not take the name";
    expectShown();
}

TEST_P(LongNames, OpensFromADrop)
{
    start();
    const TDropHandleCounts before = DropHandleCounts();
    EXPECT_EQ(driver::SendDrop(Win32Window(form), CreateDropHandle({path_})), 0);
    EXPECT_EQ(DropHandleCounts().Released, before.Released + 1);
    expectShown();
}

INSTANTIATE_TEST_SUITE_P(Paths, LongNames, testing::ValuesIn(kNameCases), CaseName());

namespace {

bool validUtf8(const std::string& text)
{
    return driver::Narrow(driver::Wide(text)) == text;
}

} // namespace

// A base name longer than the status line holds (no file system gives one
// this long) is cut for display between two characters.
TEST_F(ViewerTest, StatusLineCutsAnOverlongNameBetweenCharacters)
{
    start();
    std::string name = "C:\\";
    while (name.size() < kStatusTextSize + 100)
        name += "画😀";
    form->FileList->Add(name.c_str(), static_cast<uint32_t>(name.size()) + 1);
    form->FileCount = 1;
    form->UpdateStatus(0);
    const std::string shown = form->StatusText;
    EXPECT_LT(shown.size(), kStatusTextSize);
    EXPECT_GT(shown.size(), kStatusTextSize - 5);
    EXPECT_TRUE(validUtf8(shown));
    EXPECT_EQ(shown, ("(   1/   1) " + name.substr(3)).substr(0, shown.size()));
    EXPECT_EQ(status(), shown);
}
