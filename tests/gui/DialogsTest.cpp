// Where Qt's file dialog keeps its history.

#include <cstdlib>

#include <QDialog>
#include <QFileDialog>

#include "ViewerFixture.h"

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
