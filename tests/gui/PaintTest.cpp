// The view turns only what shows of a picture into screen pixels: straight
// into the window's pixels where the painter allows it, through scratch
// bands elsewhere. Every pixel that shows must be the picture's, at any
// scroll offset, for pictures larger and smaller than the view, and a paint
// of part of the view must leave the rest as it was.

#include <gtest/gtest.h>


#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

#include "CaseName.h"
#include "BmpFixture.h"
#include "BmpLayout.h"
#include "QtBitmap.h"
#include "QtGraphics.h"

namespace {

using fixture::BmpShape;
using fixture::Bytes;
using fixture::expectedAt;
using fixture::makeBmp;

void assign(QtBitmap& bitmap, const BmpShape& shape)
{
    const Bytes bytes = makeBmp(shape);
    TBmpLayout layout;
    ASSERT_EQ(CheckBmpLayout(bytes.data(), bytes.size(), layout), TBmpCheck::Valid);
    ASSERT_TRUE(bitmap.Assign(layout, bytes.data()));
}

// A picture in a scroll area that is a window of its own, as the viewer
// shows it.
class PictureWindow {
public:
    explicit PictureWindow(const BmpShape& shape)
    {
        assign(bitmap, shape);
        area.setWidget(image.view);
        image.ShowBitmap(&bitmap, true);
        area.resize(180, 140);
        area.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
        QApplication::processEvents();
    }
    void scrollTo(QPoint scroll)
    {
        area.horizontalScrollBar()->setValue(scroll.x());
        area.verticalScrollBar()->setValue(scroll.y());
        QApplication::processEvents();
    }
    // What the window holds now.
    QImage shown() { return area.screen()->grabWindow(area.winId()).toImage(); }
    // The part of the view that shows, in the view's coordinates.
    QRect visible() const { return image.view->visibleRegion().boundingRect() & bitmap.Rect(); }
    QPoint viewInWindow() const { return image.view->mapTo(&area, QPoint(0, 0)); }

    QtBitmap bitmap;
    QScrollArea area;
    QtImage image{nullptr};  // its view belongs to the area
};

struct ScrollCase {
    const char* name;
    BmpShape shape;
    QPoint scroll;  // where the scroll bars are set
};

class PaintScrolled : public testing::TestWithParam<ScrollCase> {};

} // namespace

// Scrolling moves what was painted and paints only the strips that come
// into view: both must show the picture's own pixels.
TEST_P(PaintScrolled, EveryPixelThatShowsIsThePicturesOwn)
{
    const ScrollCase& c = GetParam();
    PictureWindow window(c.shape);
    window.scrollTo(c.scroll);
    const QImage shown = window.shown();
    const QRect visible = window.visible();
    ASSERT_FALSE(visible.isEmpty());
    const QPoint origin = window.viewInWindow();
    for (int y = visible.top(); y <= visible.bottom(); ++y)
        for (int x = visible.left(); x <= visible.right(); ++x)
            ASSERT_EQ(shown.pixel(origin.x() + x, origin.y() + y), expectedAt(c.shape, x, y))
                << "pixel " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Views, PaintScrolled,
    testing::Values(ScrollCase{"Indexed4LargerAtTheOrigin", {4, 301, 203}, {0, 0}},
                    ScrollCase{"Indexed4LargerScrolledOdd", {4, 301, 203}, {37, 11}},
                    ScrollCase{"Indexed4LargerScrolledEven", {4, 300, 203}, {64, 20}},
                    ScrollCase{"Indexed4LargerScrolledToTheEnd", {4, 301, 203}, {1000, 1000}},
                    ScrollCase{"Indexed4TopDownScrolled", {4, 233, -151}, {21, 9}},
                    ScrollCase{"Indexed4Smaller", {4, 7, 5}, {0, 0}},
                    ScrollCase{"Indexed8LargerScrolledOdd", {8, 257, 130}, {33, 17}},
                    ScrollCase{"Indexed8Smaller", {8, 9, 3, 5}, {0, 0}},
                    ScrollCase{"Direct24LargerScrolledOdd", {24, 181, 150}, {5, 9}},
                    ScrollCase{"Direct24Smaller", {24, 5, 4}, {0, 0}}),
    CaseName());

// A paint of two parts of the view (as when two windows above it move
// away) writes those parts only: the rest keeps what it showed before.
TEST(PaintPart, OnlyThePartsBeingPaintedChange)
{
    const BmpShape before{4, 301, 203};
    const BmpShape after{4, 301, 203, 7};  // the same size, other pixels
    PictureWindow window(before);
    window.scrollTo({13, 7});
    assign(window.bitmap, after);  // no paint asked for yet
    const QRect first(20, 15, 31, 17);
    const QRect second(70, 50, 25, 40);
    window.image.view->update(first);
    window.image.view->update(second);
    QApplication::processEvents();

    const QImage shown = window.shown();
    const QRect visible = window.visible();
    const QPoint origin = window.viewInWindow();
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        for (int x = visible.left(); x <= visible.right(); ++x) {
            const bool painted = first.contains(x, y) || second.contains(x, y);
            ASSERT_EQ(shown.pixel(origin.x() + x, origin.y() + y), expectedAt(painted ? after : before, x, y))
                << "pixel " << x << ", " << y << (painted ? ", painted" : ", left alone");
        }
    }
}

namespace {

struct RenderCase {
    const char* name;
    QImage::Format format;
    int scale;
    QPoint shift;
};

class PaintRendered : public testing::TestWithParam<RenderCase> {};

} // namespace

// The view drawn by another painter: shifted onto an image of another
// 32-bit format, or scaled as on a screen of two device pixels a pixel.
TEST_P(PaintRendered, EveryPixelThatShowsIsThePicturesOwn)
{
    const RenderCase& c = GetParam();
    const BmpShape shape{4, 301, 203};
    PictureWindow window(shape);
    window.scrollTo({19, 3});
    const QRect visible = window.visible();
    QImage target(c.scale * window.image.view->width() + c.shift.x(),
                  c.scale * window.image.view->height() + c.shift.y(), c.format);
    target.fill(Qt::black);
    {
        QPainter painter(&target);
        painter.translate(c.shift);
        painter.scale(c.scale, c.scale);
        window.image.view->render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
    }
    for (int y = visible.top(); y <= visible.bottom(); ++y)
        for (int x = visible.left(); x <= visible.right(); ++x)
            for (int d = 0; d < c.scale * c.scale; ++d)
                ASSERT_EQ(target.pixel(c.shift.x() + c.scale * x + d % c.scale, c.shift.y() + c.scale * y + d / c.scale),
                          expectedAt(shape, x, y))
                    << "pixel " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Painters, PaintRendered,
    testing::Values(RenderCase{"Premultiplied32Shifted", QImage::Format_ARGB32_Premultiplied, 1, {3, 5}},
                    RenderCase{"Rgb32ScaledTwice", QImage::Format_RGB32, 2, {0, 0}}),
    CaseName());
