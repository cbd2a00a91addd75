#include "LineLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextLine>
#include <QTextOption>

LineLabel::LineLabel(const QString& text) : QLabel(text)
{
    layout_.setCacheEnabled(true);
}

std::optional<QSize> LineLabel::ShowLine(const QString& text)
{
    if (!laidOut_ || text != QLabel::text()) {
        setText(text);
        layOut();
    }
    if (!laidOut_)
        return std::nullopt;
    // QLabel's size hint: the text's bounding rectangle in whole pixels
    // plus the margins around the contents.
    const QSize line = QRectF(QPointF(0, 0), lineSize_).toAlignedRect().size();
    const QMargins margins = contentsMargins();
    return line + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

// A plain line: plain text with no character that QLabel's drawing turns
// into a break, a space or a tab stop, read left to right, in a label with
// no frame, margin, indent or buddy, aligned left and centred vertically. The line is laid
// out as wide as QLabel lays out a line that does not wrap.
bool LineLabel::layOut()
{
    const QString shown = text();
    laidOut_ = false;
    const bool plain = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(shown));
    if (shown.isEmpty() || !plain || shown.isRightToLeft() || wordWrap() || buddy() != nullptr
        || frameWidth() != 0 || margin() != 0 || indent() > 0
        || alignment() != (Qt::AlignLeft | Qt::AlignVCenter))
        return false;
    for (const QChar c : shown)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(0x9C) || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            return false;
    layout_.setText(shown);
    layout_.setFont(font());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_.setTextOption(option);
    layout_.beginLayout();
    QTextLine line = layout_.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout_.endLayout();
    lineSize_ = QSizeF(line.naturalTextWidth(), line.height());
    laidOut_ = true;
    return true;
}

void LineLabel::paintEvent(QPaintEvent* event)
{
    if (!laidOut_) {
        QLabel::paintEvent(event);
        return;
    }
    // As the styles draw a label's text: in its foreground colour, centred
    // vertically in the contents, clipped to them when it does not fit.
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    const QRect contents = contentsRect();
    const QPointF at(contents.x(), contents.y() + (contents.height() - lineSize_.height()) / 2);
    if (!QRectF(contents).contains(QRectF(at, lineSize_)))
        painter.setClipRect(contents, Qt::IntersectClip);
    layout_.draw(&painter, at);
}

void LineLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layOut();
}
