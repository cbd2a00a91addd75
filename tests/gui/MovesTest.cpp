// The six moves, hiding and showing the toolbar, and the exit command.

#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>

#include <iterator>
#include <ostream>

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

// The status line takes the size of each text: wider for a longer name,
// narrower again for a shorter one, never left at the size of the last.
TEST_F(Moves, StatusLineTakesTheSizeOfEachText)
{
    start({writeValid("a.tim"), writeValid("b.tim"), writeValid("a-much-longer-name-than-the-others.tim"),
           writeValid("c.tim")});
    QLabel* label = QtWidget(form->Label1);
    QLabel alone;  // the same text in a label outside any window: its own size
    alone.setFont(label->font());
    std::vector<int> widths;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            move(form, kNext);
        QApplication::processEvents();
        alone.setText(label->text());
        EXPECT_EQ(label->size(), alone.sizeHint().expandedTo(QSize(0, 22))) << status();
        EXPECT_TRUE(label->isVisible()) << status();
        widths.push_back(label->width());
    }
    EXPECT_GT(widths[2], widths[1]);
    EXPECT_LT(widths[3], widths[2]);
}

// Pictures of one kind in several sizes: a picture of the size of the one
// before is written over it, and each must show its own pixels, not the
// last one's, whatever size came before.
struct PagingCase {
    const char* label;
    int kind;  // 4, 8 or 16 bits a pixel
};

std::ostream& operator<<(std::ostream& os, const PagingCase& c)
{
    return os << c.label;
}

class Paging : public ViewerTest, public testing::WithParamInterface<PagingCase> {
protected:
    // A width x height picture (width a multiple of 4) and the colour word
    // of each of its pixels, rows top first.
    struct Picture {
        fixture::Bytes tim;
        std::vector<uint16_t> words;
    };
    static Picture picture(int kind, int16_t width, int16_t height, uint8_t seed)
    {
        const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
        Picture p;
        if (kind == 16) {
            for (size_t i = 0; i < pixels; ++i)
                p.words.push_back(static_cast<uint16_t>((i * 97 + seed * 131) & 0x7FFF));
            p.tim = fixture::tim16(width, height, p.words);
            return p;
        }
        const std::vector<uint16_t> clut = fixture::rampClut(kind == 4 ? 16 : 256);
        const fixture::Bytes indices = fixture::sequence(kind == 4 ? pixels / 2 : pixels, seed);
        for (size_t i = 0; i < pixels; ++i) {
            // 4-bit: the low nibble holds the left pixel.
            const int index = kind == 8 ? indices[i] : (indices[i / 2] >> (i % 2 == 0 ? 0 : 4)) & 15;
            p.words.push_back(clut[static_cast<size_t>(index)]);
        }
        p.tim = fixture::timIndexed(kind == 4 ? 8 : 9, clut, static_cast<int16_t>(width * kind / 16), height, indices);
        return p;
    }
};

TEST_P(Paging, EachPictureShowsItsOwnPixels)
{
    const int kind = GetParam().kind;
    const struct {
        int16_t width;
        int16_t height;
    } sizes[] = {{16, 8}, {16, 8}, {8, 4}, {24, 12}, {24, 12}, {16, 8}};
    std::vector<Picture> pictures;
    std::vector<std::string> names;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        pictures.push_back(picture(kind, sizes[i].width, sizes[i].height, static_cast<uint8_t>(17 * i + 3)));
        names.push_back(writeTim("p" + std::to_string(i) + ".tim", pictures.back().tim));
    }
    start(names);
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (i > 0)
            move(form, kNext);
        QApplication::processEvents();
        ASSERT_EQ(pictureWidth(), sizes[i].width) << "picture " << i;
        ASSERT_EQ(pictureHeight(), sizes[i].height) << "picture " << i;
        const QImage painted = QtWidget(form->Image1)->grab().toImage();
        for (int y = 0; y < sizes[i].height; ++y) {
            for (int x = 0; x < sizes[i].width; ++x) {
                const uint16_t word = pictures[i].words[static_cast<size_t>(y * sizes[i].width + x)];
                const QRgb expected = qRgb((word & 31) << 3, ((word >> 5) & 31) << 3, ((word >> 10) & 31) << 3);
                ASSERT_EQ(painted.pixel(x, y), expected) << "picture " << i << ", pixel " << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Paging,
                         testing::Values(PagingCase{"Indexed4", 4}, PagingCase{"Indexed8", 8},
                                         PagingCase{"Direct16", 16}),
                         [](const testing::TestParamInfo<PagingCase>& info) { return std::string(info.param.label); });

TEST_F(ViewerTest, ExitClosesWithoutAQuestion)
{
    start({writeValid("a.tim")});
    ModalAnswers none;
    choose(form->X1);
    QTest::qWait(30);
    EXPECT_FALSE(QtWindow(form)->isVisible());
    EXPECT_EQ(none.unexpected(), 0);
}
