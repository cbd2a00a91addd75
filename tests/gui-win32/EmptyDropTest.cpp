// An empty drop from the shell.

#include "OpenDropFixture.h"
#include "ViewerFixture.h"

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
