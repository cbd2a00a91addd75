// What the Open and Save dialogs offer: the file types exactly as the
// layout gives them, the first chosen, from the menu and from the toolbar.

#include <string>
#include <vector>

#include "CaseName.h"
#include "OpenDropFixture.h"

namespace {

struct FilterCase {
    const char* name;
    // A pointer to a member of TForm1, so each case picks its menu item from the form the test
    // builds.
    TMenuItem* TForm1::*command;
    std::vector<std::string> expected;
};

class DialogFilters : public ViewerTest, public testing::WithParamInterface<FilterCase> {};

} // namespace

TEST_P(DialogFilters, ReadExactlyAsTheLayoutGivesThem)
{
    start({writeValid("a.tim")});
    FileDialogSeen seen;
    // A single Cancel answer is queued, and it records the dialog's filter list and chosen filter
    // in seen.
    const auto answers = driver->answer({answer::Cancel(&seen)});
    choose(form->*GetParam().command);
    EXPECT_EQ(answers->answered(), 1u);
    EXPECT_EQ(seen.filters, GetParam().expected);
    // The first filter in the list must be the one preselected.
    EXPECT_EQ(seen.filterChosen, GetParam().expected.front());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogFilters,
    testing::Values(FilterCase{"Open", &TForm1::N2, {"PlayStation TIM file(*.TIM)", "すべてのファイル(*.*)"}},
                    FilterCase{"Save", &TForm1::S1, {"Bitmap file(*.bmp)", "すべてのファイル(*.*)"}}),
    CaseName());

// The OpenCommand fixture is started with no files, so the toolbar button works even before
// anything is shown.
TEST_F(OpenCommand, ToolbarButtonOpensTheDialogWithTheTimFilter)
{
    start();
    FileDialogSeen seen;
    const auto answers = driver->answer({answer::Cancel(&seen)});
    click(form->ToolButton1);
    EXPECT_EQ(answers->answered(), 1u);
    EXPECT_EQ(answers->unexpected(), 0);
    EXPECT_EQ(seen.filters, (std::vector<std::string>{"PlayStation TIM file(*.TIM)", "すべてのファイル(*.*)"}));
    EXPECT_EQ(seen.filterChosen, "PlayStation TIM file(*.TIM)");
}
