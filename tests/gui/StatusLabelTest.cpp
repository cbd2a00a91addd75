// The status line as Qt lays it out: a label that takes the size of each
// text.

#include <QLabel>

#include "ViewerFixture.h"

// The status line takes the size of each text: wider for a longer name,
// narrower again for a shorter one, never left at the size of the last.
TEST_F(ViewerTest, StatusLineTakesTheSizeOfEachText)
{
    start({writeValid("a.tim"), writeValid("b.tim"), writeValid("a-much-longer-name-than-the-others.tim"),
           writeValid("c.tim")});
    QLabel* label = QtWidget(form->Label1);
    QLabel alone;  // the same text in a label outside any window: its own size
    alone.setFont(label->font());
    std::vector<int> widths;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            choose(form->N6);
        QApplication::processEvents();
        alone.setText(label->text());
        EXPECT_EQ(label->size(), alone.sizeHint().expandedTo(QSize(0, 22))) << status();
        EXPECT_TRUE(label->isVisible()) << status();
        widths.push_back(label->width());
    }
    EXPECT_GT(widths[2], widths[1]);
    EXPECT_LT(widths[3], widths[2]);
}
