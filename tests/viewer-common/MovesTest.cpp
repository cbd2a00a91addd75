// The six moves from the View menu and the toolbar, and hiding and showing
// the toolbar.

#include <cstdio>
#include <string>
#include <vector>

#include "ViewerTest.h"

namespace {

class Moves : public ViewerTest {
protected:
    // Starts with count valid entries e00.tim, e01.tim, ...
    void startWith(int count)
    {
        // Entry i gets width 10 + i, so shownIndex can tell which picture is on screen; e03.tim
        // has width 13.
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "e%02d.tim", i);
            names.push_back(writeValid(name, static_cast<int16_t>(10 + i)));
        }
        start(names);
    }
    // The index whose picture is on screen: the widths tell them apart.
    int shownIndex() const { return pictureWidth() - 10; }

    // The enum order must match the items array in move: kFirst is N3 and so on up to kLast, which
    // is N8.
    enum Move { kFirst, kBack5, kPrevious, kNext, kForward5, kLast };
    void move(Move kind) const
    {
        TMenuItem* items[] = {form->N3, form->N4, form->N5, form->N6, form->N7, form->N8};
        choose(items[kind]);
    }
};

} // namespace

TEST_F(Moves, FiveAtATimeStopAtTheEnds)
{
    startWith(12);
    // With 12 entries, moving forward by 5 from 0 gives 5, then 10, then stops at 11; moving back
    // by 5 gives 6, then 1, then stops at 0.
    const struct {
        Move kind;
        int expected;
    } steps[] = {{kForward5, 5}, {kForward5, 10}, {kForward5, 11}, {kForward5, 11},
                 {kBack5, 6},    {kBack5, 1},     {kBack5, 0},     {kBack5, 0}};
    for (const auto& step : steps) {
        move(step.kind);
        EXPECT_EQ(form->CurrentIndex, step.expected);
        EXPECT_EQ(shownIndex(), step.expected);
    }
    // The status line shows the 1-based position and the count, each in four columns.
    EXPECT_EQ(status(), "(   1/  12) e00.tim");
}

TEST_F(Moves, ToolbarButtonsMoveNearTheEnds)
{
    startWith(12);
    // Three clicks of ToolButton6 step from 0 to 3; from 3, ToolButton4 lands at 0, and from 9,
    // ToolButton7 lands at 11.
    for (int i = 0; i < 3; ++i)
        click(form->ToolButton6);
    ASSERT_EQ(form->CurrentIndex, 3);
    click(form->ToolButton4);
    EXPECT_EQ(form->CurrentIndex, 0);
    click(form->ToolButton5);
    EXPECT_EQ(form->CurrentIndex, 0);
    for (int i = 0; i < 9; ++i)
        click(form->ToolButton6);
    ASSERT_EQ(form->CurrentIndex, 9);
    click(form->ToolButton7);
    EXPECT_EQ(form->CurrentIndex, 11);
    EXPECT_EQ(status(), "(  12/  12) e11.tim");
}

TEST_F(Moves, DisabledButtonsTakeNoClick)
{
    // a.tim cannot be shown, so nothing is on screen and ToolButton6 stays disabled, but the menu
    // item N6 still moves.
    start({writeNotTim("a.tim"), writeValid("b.tim")});
    click(form->ToolButton6);
    EXPECT_EQ(form->CurrentIndex, 0) << "nothing shown yet: the button is disabled";
    choose(form->N6);
    EXPECT_EQ(form->CurrentIndex, 1);
}

TEST_F(Moves, NothingMovesInEmptyAndOneEntryLists)
{
    // FreeForms at the end of each pass makes the next start build a fresh form.
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        startWith(count);
        const std::string before = status();
        for (Move kind : {kFirst, kBack5, kPrevious, kNext, kForward5, kLast}) {
            move(kind);
            EXPECT_EQ(form->CurrentIndex, 0);
            EXPECT_EQ(form->FileCount, count);
            EXPECT_EQ(status(), before);
        }
        Application->FreeForms();
    }
}

// At the ends the moves that would stay put do not read the entry again:
// its file is replaced by a wider picture that would show if it were read.
TEST_F(Moves, EndsDoNotReadAgain)
{
    startWith(3);
    // The rewritten e00.tim has width 50, so reading it again would make shownIndex 40 instead of
    // 0.
    writeValid("e00.tim", 50);
    move(kFirst);
    move(kPrevious);
    move(kBack5);
    EXPECT_EQ(shownIndex(), 0);

    move(kLast);
    ASSERT_EQ(form->CurrentIndex, 2);
    writeValid("e02.tim", 60);
    move(kLast);
    move(kNext);
    move(kForward5);
    EXPECT_EQ(shownIndex(), 2);
    EXPECT_EQ(form->CurrentIndex, 2);
}

TEST_F(Moves, EntryThatCannotBeShownKeepsItsPlace)
{
    // b.tim cannot be shown: moving onto it advances CurrentIndex, but the picture and status stay
    // on the last entry that was shown.
    start({writeValid("a.tim", 11), writeNotTim("b.tim"), writeValid("c.tim", 13)});
    move(kNext);
    EXPECT_EQ(form->CurrentIndex, 1);
    EXPECT_EQ(pictureWidth(), 11);
    EXPECT_EQ(status(), "(   1/   3) a.tim");
    move(kNext);
    EXPECT_EQ(form->CurrentIndex, 2);
    EXPECT_EQ(pictureWidth(), 13);
    EXPECT_EQ(status(), "(   3/   3) c.tim");
    // Moving back onto b.tim leaves c.tim on screen and in the status line.
    move(kPrevious);
    EXPECT_EQ(form->CurrentIndex, 1);
    EXPECT_EQ(status(), "(   3/   3) c.tim");
}

TEST_F(Moves, ToolbarHidesAndReturnsWithTheLatestStatus)
{
    startWith(3);
    const int topWithToolbar = driver->scrollBoxTop();
    EXPECT_GT(topWithToolbar, 0);

    // N10 hides the toolbar and status line and moves the scroll box to the top; choosing it again
    // keeps them hidden.
    choose(form->N10);
    EXPECT_FALSE(form->ToolBar1->Visible);
    EXPECT_FALSE(driver->toolbarShown());
    EXPECT_FALSE(driver->statusLineShown());
    EXPECT_EQ(driver->scrollBoxTop(), 0);
    choose(form->N10);
    EXPECT_FALSE(form->ToolBar1->Visible);

    // The move made while the toolbar is hidden must show in the status line once N9 brings the
    // toolbar back.
    move(kNext);
    choose(form->N9);
    EXPECT_TRUE(form->ToolBar1->Visible);
    EXPECT_TRUE(driver->toolbarShown());
    EXPECT_TRUE(driver->statusLineShown());
    EXPECT_EQ(status(), "(   2/   3) e01.tim");
    EXPECT_EQ(driver->scrollBoxTop(), topWithToolbar);
    choose(form->N9);
    EXPECT_TRUE(form->ToolBar1->Visible);
}
