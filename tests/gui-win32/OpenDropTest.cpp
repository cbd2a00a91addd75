// The system's Open dialog as the toolbar opens it, and an empty drop from
// the shell.

#include "OpenDropFixture.h"
#include "ViewerFixture.h"

TEST_F(OpenCommand, ToolbarButtonOpensTheDialogWithTheTimFilter)
{
    start();
    std::string filter;
    ModalAnswers answers({[&](HWND dialog) {
                             // The type box lists the layout's two entries, the first chosen.
                             HWND types = GetDlgItem(dialog, 0x470);  // cmb1
                             filter = driver::TextOf(types);
                             wchar_t entry[128] = {};
                             SendMessageW(types, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(entry));
                             filter += "|" + driver::Narrow(entry);
                             native::Cancel()(dialog);
                         }},
                         {Win32Window(form)});
    click(form->ToolButton1);
    EXPECT_EQ(answers.answered(), 1u);
    EXPECT_EQ(filter, "PlayStation TIM file(*.TIM)|すべてのファイル(*.*)");
}

// The shell drops a handle that names no file.
TEST_F(Drops, EmptyDropEmptiesTheList)
{
    if (driver::RunsOnWine())
        GTEST_SKIP() << "Wine's DragQueryFileW counts names past the end of an empty list";
    start({writeValid("old.tim", 40)});
    drop({});
    EXPECT_EQ(form->FileCount, 0);
    EXPECT_EQ(form->CurrentIndex, 0);
    EXPECT_EQ(pictureWidth(), 40);
}
