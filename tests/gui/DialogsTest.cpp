// What the Open and Save dialogs show, and where they keep their history.

#include <cstdlib>

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>

#include "CaseName.h"
#include "ViewerFixture.h"

namespace {

// The filter entries the file dialog offers, then cancels it.
ModalAnswers::Answer readFilters(QStringList* filters)
{
    return [filters](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            ADD_FAILURE() << "expected a file dialog";
            modal->close();
            return;
        }
        if (auto* box = dialog->findChild<QComboBox*>("fileTypeCombo"))
            for (int i = 0; i < box->count(); ++i)
                *filters << box->itemText(i);
        dialog->reject();
    };
}

struct FilterCase {
    const char* name;
    TMenuItem* TForm1::*command;
    QStringList expected;
};

class DialogFilters : public ViewerTest, public testing::WithParamInterface<FilterCase> {};

} // namespace

TEST_P(DialogFilters, ReadExactlyAsTheLayoutGivesThem)
{
    start({writeValid("a.tim")});
    QStringList filters;
    ModalAnswers answers({readFilters(&filters)});
    choose(form->*GetParam().command);
    EXPECT_EQ(answers.answered(), 1u);
    EXPECT_EQ(filters, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogFilters,
    testing::Values(FilterCase{"Open", &TForm1::N2,
                               {"PlayStation TIM file(*.TIM)", QString::fromUtf8("すべてのファイル(*.*)")}},
                    FilterCase{"Save", &TForm1::S1,
                               {"Bitmap file(*.bmp)", QString::fromUtf8("すべてのファイル(*.*)")}}),
    CaseName());

// The dialog writes its history when it closes: into the tests' own
// configuration folder, while the user's stays as it was.
TEST_F(ViewerTest, DialogHistoryStaysOutOfTheUsersConfiguration)
{
    const char* home = std::getenv("HOME");
    const char* testConfig = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(home, nullptr);
    ASSERT_NE(testConfig, nullptr);
    const std::string userFile = std::string(home) + "/.config/QtProject.conf";
    const bool userFileExisted = std::filesystem::exists(userFile);
    const fixture::Bytes userBefore = readFile(userFile);

    start();
    const std::string chosen = writeValid("history.tim");
    ModalAnswers answers({chooseFile(chosen)});
    choose(form->N2);
    ASSERT_EQ(answers.answered(), 1u);

    const fixture::Bytes testSettings = readFile(std::string(testConfig) + "/QtProject.conf");
    EXPECT_NE(std::string(testSettings.begin(), testSettings.end()).find(dir.path()), std::string::npos)
        << "the dialog kept no history where the tests expect it";
    EXPECT_EQ(std::filesystem::exists(userFile), userFileExisted);
    EXPECT_EQ(readFile(userFile), userBefore);
}
