// Start-up, the status line, the picture's pixels and the About box.

#include <ostream>

#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include "ViewerFixture.h"

using namespace fixture;

namespace {

std::vector<TToolButton*> fiveButtons(TForm1* f)
{
    return {f->ToolButton2, f->ToolButton4, f->ToolButton5, f->ToolButton6, f->ToolButton7};
}

} // namespace

TEST_F(ViewerTest, StartsEmptyWithoutArguments)
{
    start();
    EXPECT_EQ(QtWindow(form)->windowTitle().toStdString(), "Kuvro for windows95");
    EXPECT_EQ(status(), "");
    EXPECT_TRUE(form->ToolButton1->Enabled);
    for (TToolButton* button : fiveButtons(form))
        EXPECT_FALSE(button->Enabled) << button->Name;
    for (TMenuItem* item : {form->N1, form->N2, form->S1, form->X1, form->Show1, form->N3, form->N4, form->N5,
                            form->N6, form->N7, form->N8, form->N9, form->N10, form->Help1, form->About1})
        EXPECT_TRUE(item->Enabled) << item->Name;
    EXPECT_EQ(form->FileCount, 0);
    EXPECT_TRUE(form->Image1->Picture->Bitmap->Empty());
    // The Windows font the layout names is drawn with its Japanese stand-in.
    EXPECT_EQ(QFontInfo(QtWindow(form)->font()).family().toStdString(), "IPAPGothic");
    EXPECT_EQ(QFontInfo(QtWidget(Form2->StaticText1)->font()).family().toStdString(), "IPAGothic");
}

TEST_F(ViewerTest, ShowsTheOneValidFileGiven)
{
    start({writeValid("one.tim", 37, 21)});
    EXPECT_EQ(pictureWidth(), 37);
    EXPECT_EQ(pictureHeight(), 21);
    EXPECT_EQ(QtWidget(form->Image1)->size(), QSize(37, 21));
    EXPECT_EQ(QtWidget(form->Image1)->pos(), QPoint(0, 0));
    EXPECT_EQ(status(), "(   1/   1) one.tim");
    for (TToolButton* button : fiveButtons(form))
        EXPECT_TRUE(button->Enabled) << button->Name;
    EXPECT_EQ(form->BmpSize, form->Decoder->BitmapSize);
}

TEST_F(ViewerTest, NameWithSpacesIsOneName)
{
    start({writeValid("two words.tim")});
    EXPECT_EQ(form->FileCount, 1);
    EXPECT_EQ(status(), "(   1/   1) two words.tim");
}

TEST_F(ViewerTest, NameOverTheBufferIsCut)
{
    const std::string longName = dir.path() + "/" + std::string(kNameBufferSize + 20, 'n');
    start({longName});
    EXPECT_EQ(form->FileCount, 1);
    EXPECT_EQ(entry(0), longName.substr(0, kNameBufferSize - 1));
}

TEST_F(ViewerTest, OnlySecondOfThreeValidShowsNothing)
{
    start({dir / "missing.tim", writeValid("good.tim"), writeNotTim("bad.tim")});
    EXPECT_TRUE(form->Image1->Picture->Bitmap->Empty());
    EXPECT_EQ(status(), "");
    for (TToolButton* button : fiveButtons(form))
        EXPECT_FALSE(button->Enabled) << button->Name;
    EXPECT_EQ(form->FileCount, 3);
    EXPECT_EQ(form->CurrentIndex, 0);

    choose(form->N6);
    EXPECT_EQ(status(), "(   2/   3) good.tim");
    EXPECT_TRUE(form->ToolButton6->Enabled);
}

struct PixelCase {
    const char* label;
    Bytes tim;
    std::vector<uint16_t> expectedWords;  // colour word of each pixel of the top row
};

std::ostream& operator<<(std::ostream& os, const PixelCase& c)
{
    return os << c.label;
}

// 15-bit colour word as the 24-bit colour the viewer shows.
QColor colourOf(uint16_t word)
{
    return QColor((word & 31) << 3, ((word >> 5) & 31) << 3, ((word >> 10) & 31) << 3);
}

class Pixels : public ViewerTest, public testing::WithParamInterface<PixelCase> {};

TEST_P(Pixels, ShowsEachPixelInItsColour)
{
    const PixelCase& c = GetParam();
    start({writeTim("kind.tim", c.tim)});
    ASSERT_EQ(pictureWidth(), static_cast<int>(c.expectedWords.size()));
    const QImage painted = QtWidget(form->Image1)->grab().toImage();
    for (size_t x = 0; x < c.expectedWords.size(); ++x)
        EXPECT_EQ(painted.pixelColor(static_cast<int>(x), 0).rgb(), colourOf(c.expectedWords[x]).rgb())
            << "pixel " << x;
}

const std::vector<uint16_t> clut16 = rampClut(16);
const std::vector<uint16_t> clut256 = rampClut(256);

INSTANTIATE_TEST_SUITE_P(
    Kinds, Pixels,
    testing::Values(
        PixelCase{"Direct16", tim16(3, 1, {0x001F, 0x03E0, 0x7C00}), {0x001F, 0x03E0, 0x7C00}},
        // Low nibble first: 0x21 holds pixels 1 then 2.
        PixelCase{"Indexed4", timIndexed(8, clut16, 1, 1, {0x21, 0xF3}), {clut16[1], clut16[2], clut16[3], clut16[15]}},
        PixelCase{"Indexed8", timIndexed(9, clut256, 1, 1, {5, 200}), {clut256[5], clut256[200]}}),
    [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.label); });

TEST_F(ViewerTest, AboutBoxShowsAndClosesTwice)
{
    start();
    QMainWindow* box = QtWindow(Form2);
    EXPECT_EQ(box->windowTitle().toStdString(), "Kuvroのバージョン情報");
    EXPECT_EQ(box->minimumSize(), QSize(417, 128));
    EXPECT_EQ(box->maximumSize(), QSize(417, 128));
    EXPECT_FALSE(box->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(box->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(box->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(std::string(Form2->StaticText1->Caption), "Kuvro for win95 version 1.01");
    EXPECT_EQ(QtWidget(Form2->BitBtn1)->text().toStdString(), "閉じる");

    for (int round = 0; round < 2; ++round) {
        bool sawModal = false;
        ModalAnswers answers({[&](QWidget* modal) {
            sawModal = modal == box && box->isVisible();
            QTest::mouseClick(QtWidget(Form2->BitBtn1), Qt::LeftButton);
        }});
        choose(form->About1);
        EXPECT_TRUE(sawModal) << "round " << round;
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(answers.unexpected(), 0);
    }
}
