#ifndef KUVRO_PLATFORM_QT_LINELABEL_H
#define KUVRO_PLATFORM_QT_LINELABEL_H

// A label whose text changes often (the status line). A QLabel shapes its
// text once to measure it and again at every paint; this label lays out a
// plain line of text once, as QLabel's drawing lays it out, and takes both
// its size and the glyphs it paints from that layout. Any other text
// (several lines, tabs, right to left, empty) is measured and painted as a
// QLabel does.

#include <optional>

#include <QLabel>
#include <QTextLayout>

class LineLabel : public QLabel {
public:
    explicit LineLabel(const QString& text);
    // Shows text. For a plain line, the size QLabel::sizeHint gives it when
    // no size is fixed; nothing for any other text.
    std::optional<QSize> ShowLine(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool layOut();

    QTextLayout layout_;
    bool laidOut_ = false;  // layout_ holds text() in font()
    QSizeF lineSize_;       // its natural width and its height
};

#endif
