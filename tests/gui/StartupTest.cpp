// The windows as Qt shows them: the fonts the layouts name and the About
// box's frame.

#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include "ViewerFixture.h"

TEST_F(ViewerTest, WindowsUseTheFontsTheLayoutsName)
{
    start();
    // The Windows font the layout names is drawn with its Japanese stand-in.
    EXPECT_EQ(QFontInfo(QtWindow(form)->font()).family().toStdString(), "IPAPGothic");
    EXPECT_EQ(QFontInfo(QtWidget(Form2->StaticText1)->font()).family().toStdString(), "IPAGothic");
}

TEST_F(ViewerTest, AboutBoxLayout)
{
    start();
    QMainWindow* box = QtWindow(Form2);
    EXPECT_EQ(box->windowTitle().toStdString(), "Kuvroのバージョン情報");
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->minimumSize(), QSize(417, 128));
    EXPECT_EQ(box->maximumSize(), QSize(417, 128));
    EXPECT_FALSE(box->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(box->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(box->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(std::string(Form2->StaticText1->Caption), "Kuvro for win95 version 1.01");
    EXPECT_EQ(QtWidget(Form2->BitBtn1)->text().toStdString(), "閉じる");
}
