// The six moves, hiding and showing the toolbar, and the exit command.

#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>

#include "ViewerFixture.h"

namespace {

class Moves : public ViewerTest {
protected:
    // Starts with count valid entries e00.tim, e01.tim, ...
    void startWith(int count)
    {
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
};

enum MoveKind { kFirst, kBack5, kPrevious, kNext, kForward5, kLast };

void move(TForm1* f, MoveKind kind)
{
    TMenuItem* items[] = {f->N3, f->N4, f->N5, f->N6, f->N7, f->N8};
    QtAction(items[kind])->trigger();
}

} // namespace

TEST_F(Moves, FiveAtATimeStopAtTheEnds)
{
    startWith(12);
    const struct {
        MoveKind kind;
        int expected;
    } steps[] = {{kForward5, 5}, {kForward5, 10}, {kForward5, 11}, {kForward5, 11},
                 {kBack5, 6},    {kBack5, 1},     {kBack5, 0},     {kBack5, 0}};
    for (const auto& step : steps) {
        move(form, step.kind);
        EXPECT_EQ(form->CurrentIndex, step.expected);
        EXPECT_EQ(shownIndex(), step.expected);
    }
    EXPECT_EQ(status(), "(   1/  12) e00.tim");
}

TEST_F(Moves, FiveFromNearTheEndsLandOnThem)
{
    startWith(12);
    for (int i = 0; i < 3; ++i)
        click(form->ToolButton6);
    ASSERT_EQ(form->CurrentIndex, 3);
    click(form->ToolButton4);
    EXPECT_EQ(form->CurrentIndex, 0);
    for (int i = 0; i < 9; ++i)
        click(form->ToolButton6);
    ASSERT_EQ(form->CurrentIndex, 9);
    click(form->ToolButton7);
    EXPECT_EQ(form->CurrentIndex, 11);
    EXPECT_EQ(status(), "(  12/  12) e11.tim");
}

TEST_F(Moves, NothingMovesInEmptyAndOneEntryLists)
{
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        startWith(count);
        const std::string before = status();
        for (MoveKind kind : {kFirst, kBack5, kPrevious, kNext, kForward5, kLast}) {
            move(form, kind);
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
    writeValid("e00.tim", 50);
    move(form, kFirst);
    move(form, kPrevious);
    move(form, kBack5);
    EXPECT_EQ(shownIndex(), 0);

    move(form, kLast);
    ASSERT_EQ(form->CurrentIndex, 2);
    writeValid("e02.tim", 60);
    move(form, kLast);
    move(form, kNext);
    move(form, kForward5);
    EXPECT_EQ(shownIndex(), 2);
    EXPECT_EQ(form->CurrentIndex, 2);
}

TEST_F(Moves, EntryThatCannotBeShownKeepsItsPlace)
{
    start({writeValid("a.tim", 11), writeNotTim("b.tim"), writeValid("c.tim", 13)});
    move(form, kNext);
    EXPECT_EQ(form->CurrentIndex, 1);
    EXPECT_EQ(pictureWidth(), 11);
    EXPECT_EQ(status(), "(   1/   3) a.tim");
    move(form, kNext);
    EXPECT_EQ(form->CurrentIndex, 2);
    EXPECT_EQ(pictureWidth(), 13);
    EXPECT_EQ(status(), "(   3/   3) c.tim");
    move(form, kPrevious);
    EXPECT_EQ(form->CurrentIndex, 1);
    EXPECT_EQ(status(), "(   3/   3) c.tim");
}

TEST_F(Moves, ToolbarHidesAndReturnsWithTheLatestStatus)
{
    startWith(3);
    QScrollArea* area = QtWidget(form->ScrollBox1);
    const int topWithToolbar = area->geometry().top();

    choose(form->N10);
    EXPECT_FALSE(form->ToolBar1->Visible);
    EXPECT_FALSE(QtWidget(form->Label1)->isVisible());
    EXPECT_LT(area->geometry().top(), topWithToolbar);
    choose(form->N10);
    EXPECT_FALSE(form->ToolBar1->Visible);

    move(form, kNext);
    choose(form->N9);
    EXPECT_TRUE(form->ToolBar1->Visible);
    EXPECT_TRUE(QtWidget(form->Label1)->isVisible());
    EXPECT_EQ(QtWidget(form->Label1)->text().toStdString(), "(   2/   3) e01.tim");
    EXPECT_EQ(area->geometry().top(), topWithToolbar);
    choose(form->N9);
    EXPECT_TRUE(form->ToolBar1->Visible);
}

TEST_F(ViewerTest, ExitClosesWithoutAQuestion)
{
    start({writeValid("a.tim")});
    ModalAnswers none;
    choose(form->X1);
    QTest::qWait(30);
    EXPECT_FALSE(QtWindow(form)->isVisible());
    EXPECT_EQ(none.unexpected(), 0);
}
