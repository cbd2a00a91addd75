// The status line's label lays a plain line out once and paints from that
// layout: it must ask for the size a QLabel asks for the same text and
// paint the same pixels, and any other text must come out as a QLabel's.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <QFont>
#include <QImage>
#include <QLabel>

#include "CaseName.h"
#include "LineLabel.h"

namespace {

struct LineCase {
    const char* name;
    const char* text;  // UTF-8
    bool oneLayout;    // laid out by the label itself
};

class LineLabelAsQLabel : public testing::TestWithParam<LineCase> {};

QImage pixels(QLabel& label, const QSize& size)
{
    label.setFixedSize(size);
    return label.grab().toImage();
}

} // namespace

TEST_P(LineLabelAsQLabel, AsksForTheSameSizeAndPaintsTheSamePixels)
{
    const LineCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    for (const QFont& font : {QFont(), QFont(QString::fromUtf8("ＭＳ Ｐゴシック"))}) {
        QLabel plain;
        plain.setFont(font);
        plain.setText(text);
        LineLabel line(QString{});
        line.setFont(font);
        const std::optional<QSize> size = line.ShowLine(text);
        ASSERT_EQ(size.has_value(), c.oneLayout) << font.family().toStdString();
        EXPECT_EQ(line.text(), text);
        const QSize hint = plain.sizeHint();
        if (size) {
            EXPECT_EQ(*size, hint) << font.family().toStdString();
        }
        // As the status line shows it: its own size at the bar's height,
        // and cut shorter than its text.
        for (const QSize shown : {hint.expandedTo(QSize(0, 22)), QSize(hint.width() / 2 + 1, 22)}) {
            const QImage expected = pixels(plain, shown);
            ASSERT_EQ(pixels(line, shown), expected) << font.family().toStdString() << " at " << shown.width();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineLabelAsQLabel,
    testing::Values(LineCase{"StatusLine", "(   2/  13) face.tim", true},
                    LineCase{"JapaneseName", "(   1/   1) 画像ファイル.tim", true},
                    LineCase{"SpacesAtBothEnds", "  (   1/   1) a b .tim  ", true},
                    LineCase{"Ampersand", "(   1/   1) a&b.tim", true},
                    LineCase{"LooksLikeRichText", "(   1/   1) <b>bold</b>.tim", false},
                    LineCase{"Tab", "(   1/   1) a\tb.tim", false},
                    LineCase{"NewLine", "(   1/   1) a\nb.tim", false},
                    LineCase{"RightToLeft", "שלום.tim", false},
                    LineCase{"Empty", "", false}),
    CaseName());

// A new font lays the line out again.
TEST(LineLabel, FollowsItsFont)
{
    const QString text = QString::fromUtf8("(   3/  20) sunset.tim");
    LineLabel line(QString{});
    ASSERT_TRUE(line.ShowLine(text));
    QFont large = line.font();
    large.setPixelSize(30);
    line.setFont(large);
    QLabel plain;
    plain.setFont(large);
    plain.setText(text);
    EXPECT_EQ(line.ShowLine(text), plain.sizeHint());
    EXPECT_EQ(pixels(line, plain.sizeHint()), pixels(plain, plain.sizeHint()));
}
